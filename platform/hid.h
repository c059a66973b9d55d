// HID port: the HID class driver calls the panel makes to find and talk to a HID interface
// (SetupAPI interface enumeration, CreateFileW on the interface path, HidD_* / HidP_GetCaps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// HIDD_ATTRIBUTES.
struct HidAttributes {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
};

// The report lengths of HIDP_CAPS (each includes the report ID byte).
struct HidCaps {
    std::uint16_t usage = 0;
    std::uint16_t usagePage = 0;
    std::uint16_t inputReportByteLength = 0;
    std::uint16_t outputReportByteLength = 0;
    std::uint16_t featureReportByteLength = 0;
};

class Hid {
  public:
    virtual ~Hid() = default;

    // HidD_GetHidGuid, SetupDiGetClassDevsW(DIGCF_PRESENT | DIGCF_DEVICEINTERFACE) and
    // SetupDiEnumDeviceInterfaces / SetupDiGetDeviceInterfaceDetailW for index 0, 1, ...: the
    // device paths in enumeration order. Interfaces whose detail cannot be read are left out;
    // an empty list when the set cannot be built.
    virtual std::vector<std::wstring> InterfacePaths() = 0;
    // CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
    // nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr); 0 when it does not open.
    [[nodiscard]] virtual Handle Open(const std::wstring& path) = 0;
    // HidD_GetAttributes.
    [[nodiscard]] virtual bool GetAttributes(Handle device, HidAttributes& attributes) = 0;
    // HidD_GetPreparsedData, HidP_GetCaps, HidD_FreePreparsedData; false when the preparsed
    // data cannot be had or the caps status is not HIDP_STATUS_SUCCESS.
    [[nodiscard]] virtual bool GetCaps(Handle device, HidCaps& caps) = 0;
    // HidD_SetOutputReport(device, data, length).
    [[nodiscard]] virtual bool SetOutputReport(Handle device, const std::uint8_t* data,
                                               std::uint32_t length) = 0;
    // HidD_GetInputReport(device, data, length); data[0] carries the report ID on entry.
    [[nodiscard]] virtual bool GetInputReport(Handle device, std::uint8_t* data,
                                              std::uint32_t length) = 0;
    // CloseHandle.
    virtual bool Close(Handle device) = 0;
};

// An open HID interface, closed through the port (CloseHandle).
using HidHandle = PortHandle<Hid, &Hid::Close>;

}  // namespace platform
