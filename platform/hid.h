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

// The report lengths of an open interface, each including the report ID byte (0 when its
// caps could not be read), kept with the open handle as hidapi keeps them.
struct HidReportLengths {
    std::uint16_t input = 0;
    std::uint16_t output = 0;
    std::uint16_t feature = 0;
};

// An interface found by its IDs and opened: its handle (0 when none) and report lengths.
struct HidOpened {
    Handle handle = 0;
    HidReportLengths lengths;
};

// Finding an interface by its IDs (hidapi's hid_open): the first present interface with both,
// in enumeration order, opened.
class HidLocator {
  public:
    virtual ~HidLocator() = default;
    [[nodiscard]] virtual HidOpened Locate(std::uint16_t vendorId, std::uint16_t productId) = 0;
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

    // The locator of a port that finds interfaces its own way (one that remembers the
    // interface found last); null for a port on which the plain search runs.
    virtual HidLocator* Locator() { return nullptr; }
};

// An open HID interface, closed through the port (CloseHandle).
using HidHandle = PortHandle<Hid, &Hid::Close>;

}  // namespace platform
