// The record a WM_DEVICECHANGE message points to (lParam), read from its bytes: the
// DEV_BROADCAST_HDR fields, and for a device interface (DEV_BROADCAST_DEVICEINTERFACE_W) its
// class and device path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/guid.h"

namespace panel::device {

namespace dbt {
inline constexpr std::uintptr_t kDeviceArrival = 0x8000;         // DBT_DEVICEARRIVAL
inline constexpr std::uintptr_t kDeviceRemoveComplete = 0x8004;  // DBT_DEVICEREMOVECOMPLETE
inline constexpr std::uint32_t kDevTypDeviceInterface = 5;       // DBT_DEVTYP_DEVICEINTERFACE
}  // namespace dbt

// GUID_DEVINTERFACE_HID.
inline constexpr platform::Guid kHidInterfaceClass{
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

struct DeviceChangeRecord {
    std::uint32_t size = 0;
    std::uint32_t deviceType = 0;
    platform::Guid classGuid{};  // device interfaces only
    std::wstring path;           // device interfaces only; at most `pathLimit` characters
};

// The record at `address` (0: none). The path is read up to its terminating zero, never past
// the record's size, and cut to `pathLimit` characters.
std::optional<DeviceChangeRecord> ReadDeviceChangeRecord(std::intptr_t address,
                                                         std::size_t pathLimit);

}  // namespace panel::device
