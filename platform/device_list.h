// Device-list port: the SetupAPI calls that list devices and read their registry properties.
// A list is a handle (HDEVINFO); devices are addressed by the record the enumeration returns.
#pragma once

#include <cstdint>

#include "platform/guid.h"
#include "platform/types.h"

namespace platform {

// SetupDiGetClassDevsW flags.
namespace digcf {
inline constexpr std::uint32_t kDefault = 0x1;
inline constexpr std::uint32_t kPresent = 0x2;
inline constexpr std::uint32_t kAllClasses = 0x4;
inline constexpr std::uint32_t kProfile = 0x8;
inline constexpr std::uint32_t kDeviceInterface = 0x10;
}  // namespace digcf

// SetupDiGetDeviceRegistryPropertyW property numbers.
namespace spdrp {
inline constexpr std::uint32_t kDeviceDesc = 0x0;
inline constexpr std::uint32_t kHardwareId = 0x1;
inline constexpr std::uint32_t kCompatibleIds = 0x2;
inline constexpr std::uint32_t kUpperFilters = 0x11;
inline constexpr std::uint32_t kLowerFilters = 0x12;
}  // namespace spdrp

// Well-known class GUIDs.
namespace devclass {
// KSCATEGORY_AUDIO (device-interface class).
inline constexpr Guid kAudioInterface{
    0x6994AD04, 0x93EF, 0x11D0, {0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};
// HIDClass (device setup class).
inline constexpr Guid kHidClass{
    0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};
}  // namespace devclass

// RegisterDeviceNotificationW: a DEV_BROADCAST_DEVICEINTERFACE_W filter (size, device type,
// interface class; the name field left empty) and the flags.
struct DeviceInterfaceFilter {
    std::uint32_t size = 32;
    std::uint32_t deviceType = 5;  // DBT_DEVTYP_DEVICEINTERFACE
    Guid classGuid{};
};
namespace device_notify {
inline constexpr std::uint32_t kWindowHandle = 0x0;         // DEVICE_NOTIFY_WINDOW_HANDLE
inline constexpr std::uint32_t kAllInterfaceClasses = 0x4;  // DEVICE_NOTIFY_ALL_INTERFACE_CLASSES
}  // namespace device_notify

// SP_DEVINFO_DATA: what the enumeration hands back and the property calls take.
struct DeviceInfo {
    Guid classGuid;
    std::uint32_t devInst = 0;
    std::uintptr_t reserved = 0;
};

class DeviceList {
  public:
    virtual ~DeviceList() = default;

    // SetupDiGetClassDevsW(classGuid or null, nullptr, nullptr, flags). On failure the error
    // and list 0; a class without devices gives an empty list, not an error.
    [[nodiscard]] virtual WinError GetClassDevs(const Guid* classGuid, std::uint32_t flags,
                                                Handle& list) = 0;
    // SetupDiEnumDeviceInfo: kNoMoreItems past the last device.
    [[nodiscard]] virtual WinError EnumDeviceInfo(Handle list, std::uint32_t index,
                                                  DeviceInfo& device) = 0;
    // SetupDiGetDeviceRegistryPropertyW(list, device, property, &type, buffer, size, &required).
    // buffer may be null with size 0: the call then fails with kInsufficientBuffer and gives
    // the required size. A device without the property fails with kInvalidData (13).
    [[nodiscard]] virtual WinError GetDeviceRegistryProperty(
        Handle list, const DeviceInfo& device, std::uint32_t property, std::uint32_t& type,
        std::uint8_t* buffer, std::uint32_t size, std::uint32_t& required) = 0;
    // SetupDiDestroyDeviceInfoList.
    virtual bool DestroyDeviceInfoList(Handle list) = 0;

    // RegisterDeviceNotificationW(window, &filter, flags): WM_DEVICECHANGE for the interfaces
    // the filter names reaches `window` from now on. The notification handle, 0 on failure.
    [[nodiscard]] virtual Handle RegisterInterfaceNotification(Handle window,
                                                               const DeviceInterfaceFilter& filter,
                                                               std::uint32_t flags) = 0;
    // UnregisterDeviceNotification.
    virtual bool UnregisterInterfaceNotification(Handle notification) = 0;
};

}  // namespace platform
