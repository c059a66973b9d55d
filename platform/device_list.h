// Device-list port: the SetupAPI calls that list devices, read and delete their registry
// properties, and change their state through the class installer (disable, enable).
// A list is a handle (HDEVINFO); devices are addressed by the record the enumeration returns.
#pragma once

#include <cstdint>

#include "platform/guid.h"
#include "platform/port_handle.h"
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

// Class-installer requests: DIF_PROPERTYCHANGE with its state changes and scopes.
inline constexpr std::uint32_t kDifPropertyChange = 0x12;
namespace dics {
inline constexpr std::uint32_t kEnable = 1;
inline constexpr std::uint32_t kDisable = 2;
inline constexpr std::uint32_t kPropChange = 3;
inline constexpr std::uint32_t kFlagGlobal = 1;
inline constexpr std::uint32_t kFlagConfigSpecific = 2;
}  // namespace dics

// SP_DEVINSTALL_PARAMS flags.
namespace di {
inline constexpr std::uint32_t kNeedRestart = 0x80;
inline constexpr std::uint32_t kNeedReboot = 0x100;
}  // namespace di

// SetupAPI errors (GetLastError values).
namespace setupapi_err {
inline constexpr WinError kInvalidRegProperty = 0xE0000209u;    // ERROR_INVALID_REG_PROPERTY
inline constexpr WinError kNoClassInstallParams = 0xE0000215u;  // ERROR_NO_CLASSINSTALL_PARAMS
inline constexpr WinError kDiDoDefault = 0xE000020Eu;           // ERROR_DI_DO_DEFAULT
inline constexpr WinError kInWow64 = 0xE0000235u;               // ERROR_IN_WOW64
}  // namespace setupapi_err

// SP_PROPCHANGE_PARAMS: the class-install parameters of a property-change request
// (SP_CLASSINSTALL_HEADER.InstallFunction is DIF_PROPERTYCHANGE).
struct PropertyChangeParams {
    std::uint32_t stateChange = dics::kPropChange;
    std::uint32_t scope = dics::kFlagGlobal;
    std::uint32_t hwProfile = 0;
};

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
    // SetupDiSetDeviceRegistryPropertyW(list, device, property, buffer, size); a null buffer
    // with size 0 deletes the property (also when the device has none).
    [[nodiscard]] virtual WinError SetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                             std::uint32_t property,
                                                             const std::uint8_t* buffer,
                                                             std::uint32_t size) = 0;
    // SetupDiSetClassInstallParamsW with an SP_PROPCHANGE_PARAMS record (DIF_PROPERTYCHANGE).
    [[nodiscard]] virtual WinError SetPropertyChangeParams(Handle list, const DeviceInfo& device,
                                                           const PropertyChangeParams& params) = 0;
    // SetupDiCallClassInstaller(installFunction, list, device). Windows refuses every call of a
    // 32-bit process on 64-bit Windows with kInWow64 before it looks at anything else.
    [[nodiscard]] virtual WinError CallClassInstaller(std::uint32_t installFunction, Handle list,
                                                      const DeviceInfo& device) = 0;
    // SetupDiGetDeviceInstallParamsW: the Flags field (DI_NEEDREBOOT ...).
    [[nodiscard]] virtual WinError GetDeviceInstallFlags(Handle list, const DeviceInfo& device,
                                                         std::uint32_t& flags) = 0;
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

// A device information list, destroyed through the port (SetupDiDestroyDeviceInfoList).
using DeviceListHandle = PortHandle<DeviceList, &DeviceList::DestroyDeviceInfoList>;

}  // namespace platform
