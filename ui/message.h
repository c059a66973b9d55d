// A window message as the message loop and the window procedures see it.
#pragma once

#include <cstdint>

#include "ui/geometry.h"

namespace ui {

namespace msg {
inline constexpr std::uint32_t kClose = 0x0010;
inline constexpr std::uint32_t kGetObject = 0x003D;
inline constexpr std::uint32_t kCopyData = 0x004A;
inline constexpr std::uint32_t kGetDlgCode = 0x0087;
inline constexpr std::uint32_t kKeyDown = 0x0100;
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kActivate = 0x0006;
inline constexpr std::uint32_t kSysCommand = 0x0112;
inline constexpr std::uint32_t kTimer = 0x0113;
inline constexpr std::uint32_t kHotKey = 0x0312;
inline constexpr std::uint32_t kMouseMove = 0x0200;
inline constexpr std::uint32_t kLButtonDown = 0x0201;
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kRButtonDown = 0x0204;
inline constexpr std::uint32_t kRButtonUp = 0x0205;
inline constexpr std::uint32_t kMButtonDown = 0x0207;
inline constexpr std::uint32_t kMButtonUp = 0x0208;
inline constexpr std::uint32_t kDeviceChange = 0x0219;
inline constexpr std::uint32_t kWimData = 0x03C0;
inline constexpr std::uint32_t kUser = 0x0400;
}  // namespace msg

// System command that moves a window by its caption (SC_MOVE | HTCAPTION).
inline constexpr std::uintptr_t kScDragMove = 0xF012;
// System commands (SC_*; the low four bits are the system's own).
inline constexpr std::uintptr_t kScMinimize = 0xF020;
inline constexpr std::uintptr_t kScClose = 0xF060;
inline constexpr std::uintptr_t kScRestore = 0xF120;

struct Message {
    std::uintptr_t window = 0;  // target window handle
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    Point cursor;  // screen position of the cursor when the message was queued
    std::intptr_t result = 0;
};

// What a kCopyData message's lParam points to (COPYDATASTRUCT): valid only while the message is
// handled.
struct CopyData {
    std::uintptr_t id = 0;
    std::uint32_t size = 0;
    const void* data = nullptr;
};

inline bool IsMouseMessage(std::uint32_t m) {
    return m >= msg::kMouseMove && m <= 0x020D;
}

}  // namespace ui
