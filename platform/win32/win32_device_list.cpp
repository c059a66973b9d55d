/*
 * Carries SetupAPI device-information sets and their elements through the DeviceList port. A set
 * opened by GetClassDevs is a Handle, and each device in it is kept by the caller as a DeviceInfo,
 * a neutral copy of SP_DEVINFO_DATA that ToDevInfo rebuilds for each call on that set. A typical
 * sequence enumerates devices by index and reads or writes registry properties. It sets
 * property-change parameters before calling the class installer, then destroys the set.
 * Device-interface notifications for a window are registered and unregistered on their own.
 */
#include "platform/win32/win32_device_list.h"

#include <windows.h>

#include <dbt.h>
#include <setupapi.h>

#include <cstring>

#include "platform/win32/native.h"

namespace platform::win32 {

namespace {

// Field-by-field copy; Data4 is eight bytes in both layouts.
GUID ToGuid(const Guid& g) {
    GUID out;
    out.Data1 = g.data1;
    out.Data2 = g.data2;
    out.Data3 = g.data3;
    std::memcpy(out.Data4, g.data4.data(), 8);
    return out;
}

Guid FromGuid(const GUID& g) {
    Guid out;
    out.data1 = g.Data1;
    out.data2 = g.Data2;
    out.data3 = g.Data3;
    std::memcpy(out.data4.data(), g.Data4, 8);
    return out;
}

// cbSize must be set for SetupAPI to accept the record; Reserved is passed back as EnumDeviceInfo
// stored it.
SP_DEVINFO_DATA ToDevInfo(const DeviceInfo& device) {
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof(data);
    data.ClassGuid = ToGuid(device.classGuid);
    data.DevInst = device.devInst;
    data.Reserved = static_cast<ULONG_PTR>(device.reserved);
    return data;
}

// The error of a failed SetupAPI call (never 0, so a failure is not taken for success).
WinError LastError() {
    const WinError error = GetLastError();
    return error == err::kSuccess ? err::kInvalidParameter : error;
}

}  // namespace

WinError Win32DeviceList::GetClassDevs(const Guid* classGuid, std::uint32_t flags, Handle& list) {
    GUID guid{};
    if (classGuid) guid = ToGuid(*classGuid);
    // A null classGuid passes null, leaving the choice of devices to flags.
    HDEVINFO set = SetupDiGetClassDevsW(classGuid ? &guid : nullptr, nullptr, nullptr, flags);
    if (set == INVALID_HANDLE_VALUE) {
        // Set to 0 on failure, so no earlier Handle survives in list.
        list = 0;
        WinError error = GetLastError();
        return error == err::kSuccess ? err::kInvalidParameter : error;
    }
    list = ToHandle(set);
    return err::kSuccess;
}

WinError Win32DeviceList::EnumDeviceInfo(Handle list, std::uint32_t index, DeviceInfo& device) {
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof(data);
    // Fails with ERROR_NO_MORE_ITEMS once index passes the last device, which ends a loop counting
    // up from 0.
    if (!SetupDiEnumDeviceInfo(Native<HDEVINFO>(list), index, &data)) return GetLastError();
    device.classGuid = FromGuid(data.ClassGuid);
    device.devInst = data.DevInst;
    device.reserved = static_cast<std::uintptr_t>(data.Reserved);
    return err::kSuccess;
}

WinError Win32DeviceList::GetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                    std::uint32_t property, std::uint32_t& type,
                                                    std::uint8_t* buffer, std::uint32_t size,
                                                    std::uint32_t& required) {
    SP_DEVINFO_DATA data = ToDevInfo(device);
    DWORD regType = 0;
    DWORD needed = 0;
    // required is written on failure too, so a first call with size 0 reports the buffer size to
    // allocate; type is written only on success.
    if (!SetupDiGetDeviceRegistryPropertyW(Native<HDEVINFO>(list), &data, property, &regType,
                                           buffer, size, &needed)) {
        required = needed;
        return GetLastError();
    }
    type = regType;
    required = needed;
    return err::kSuccess;
}

WinError Win32DeviceList::SetDeviceRegistryProperty(Handle list, const DeviceInfo& device,
                                                    std::uint32_t property,
                                                    const std::uint8_t* buffer,
                                                    std::uint32_t size) {
    SP_DEVINFO_DATA data = ToDevInfo(device);
    if (!SetupDiSetDeviceRegistryPropertyW(Native<HDEVINFO>(list), &data, property, buffer, size))
        return LastError();
    return err::kSuccess;
}

WinError Win32DeviceList::SetPropertyChangeParams(Handle list, const DeviceInfo& device,
                                                  const PropertyChangeParams& params) {
    SP_DEVINFO_DATA data = ToDevInfo(device);
    SP_PROPCHANGE_PARAMS change{};
    // The header's cbSize is the header size while the full structure size is passed below. The
    // parameters take effect when CallClassInstaller runs DIF_PROPERTYCHANGE on the same set and
    // device.
    change.ClassInstallHeader.cbSize = sizeof(SP_CLASSINSTALL_HEADER);
    change.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
    change.StateChange = params.stateChange;
    change.Scope = params.scope;
    change.HwProfile = params.hwProfile;
    if (!SetupDiSetClassInstallParamsW(Native<HDEVINFO>(list), &data, &change.ClassInstallHeader,
                                       sizeof(change)))
        return LastError();
    return err::kSuccess;
}

WinError Win32DeviceList::CallClassInstaller(std::uint32_t installFunction, Handle list,
                                             const DeviceInfo& device) {
    SP_DEVINFO_DATA data = ToDevInfo(device);
    if (!SetupDiCallClassInstaller(installFunction, Native<HDEVINFO>(list), &data))
        return LastError();
    return err::kSuccess;
}

WinError Win32DeviceList::GetDeviceInstallFlags(Handle list, const DeviceInfo& device,
                                                std::uint32_t& flags) {
    SP_DEVINFO_DATA data = ToDevInfo(device);
    SP_DEVINSTALL_PARAMS_W params{};
    params.cbSize = sizeof(params);
    // Only the Flags field of the install parameters is returned.
    if (!SetupDiGetDeviceInstallParamsW(Native<HDEVINFO>(list), &data, &params)) return LastError();
    flags = params.Flags;
    return err::kSuccess;
}

bool Win32DeviceList::DestroyDeviceInfoList(Handle list) {
    return SetupDiDestroyDeviceInfoList(Native<HDEVINFO>(list)) != FALSE;
}

Handle Win32DeviceList::RegisterInterfaceNotification(Handle window,
                                                      const DeviceInterfaceFilter& filter,
                                                      std::uint32_t flags) {
    // The filter is rebuilt as a device-interface broadcast record; a null result from the
    // registration becomes Handle 0.
    DEV_BROADCAST_DEVICEINTERFACE_W record{};
    record.dbcc_size = filter.size;
    record.dbcc_devicetype = filter.deviceType;
    record.dbcc_classguid = ToGuid(filter.classGuid);
    return ToHandle(RegisterDeviceNotificationW(Native<HANDLE>(window), &record, flags));
}

bool Win32DeviceList::UnregisterInterfaceNotification(Handle notification) {
    return UnregisterDeviceNotification(Native<HDEVNOTIFY>(notification)) != FALSE;
}

}  // namespace platform::win32
