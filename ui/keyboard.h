// Keys as the window messages carry them: virtual-key codes (VK_*) and the key-down event of
// controls and forms. The shift state uses the bits of ui::shift (component.h).
#pragma once

#include <functional>

namespace ui {

class TComponent;

namespace vk {
inline constexpr unsigned kBack = 0x08;
inline constexpr unsigned kTab = 0x09;
inline constexpr unsigned kReturn = 0x0D;
inline constexpr unsigned kEscape = 0x1B;
inline constexpr unsigned kSpace = 0x20;
inline constexpr unsigned kPageUp = 0x21;
inline constexpr unsigned kPageDown = 0x22;
inline constexpr unsigned kEnd = 0x23;
inline constexpr unsigned kHome = 0x24;
inline constexpr unsigned kLeft = 0x25;
inline constexpr unsigned kUp = 0x26;
inline constexpr unsigned kRight = 0x27;
inline constexpr unsigned kDown = 0x28;
// The digit keys of the main keyboard are their characters.
inline constexpr unsigned Digit(int d) {
    return 0x30 + static_cast<unsigned>(d);
}
}  // namespace vk

// A key went down. A handler that deals with the key sets it to 0, so nothing else acts on it.
using TKeyEvent = std::function<void(TComponent& sender, unsigned& key, unsigned shift)>;

}  // namespace ui
