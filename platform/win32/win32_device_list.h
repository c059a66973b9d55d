/*
 * Win32 DeviceList port over SetupAPI device-information sets. Each method that takes a list and a
 * DeviceInfo needs that DeviceInfo to come from EnumDeviceInfo on the same list. A set from
 * GetClassDevs ends with DestroyDeviceInfoList, and a registration ends with
 * UnregisterInterfaceNotification.
 */
#pragma once

#include "platform/device_list.h"

namespace platform::win32 {

class Win32DeviceList final : public DeviceList {
  public:
    // list is 0 when the call fails.
    WinError GetClassDevs(const Guid* classGuid, std::uint32_t flags, Handle& list) override;
    WinError EnumDeviceInfo(Handle list, std::uint32_t index, DeviceInfo& device) override;
    // Call with size 0 first to learn required, then again with a buffer that large.
    WinError GetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                       std::uint32_t property, std::uint32_t& type,
                                       std::uint8_t* buffer, std::uint32_t size,
                                       std::uint32_t& required) override;
    WinError SetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                       std::uint32_t property, const std::uint8_t* buffer,
                                       std::uint32_t size) override;
    WinError SetPropertyChangeParams(Handle list, const DeviceInfo& device,
                                     const PropertyChangeParams& params) override;
    WinError CallClassInstaller(std::uint32_t installFunction, Handle list,
                                const DeviceInfo& device) override;
    WinError GetDeviceInstallFlags(Handle list, const DeviceInfo& device,
                                   std::uint32_t& flags) override;
    bool DestroyDeviceInfoList(Handle list) override;
    Handle RegisterInterfaceNotification(Handle window, const DeviceInterfaceFilter& filter,
                                         std::uint32_t flags) override;
    bool UnregisterInterfaceNotification(Handle notification) override;
};

}  // namespace platform::win32
