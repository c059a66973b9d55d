/*
 * Talks to HID devices through SetupAPI and the HID library. InterfacePaths lists present HID
 * interface paths, Open turns one into a Handle, and that handle then goes to the attribute,
 * capability and report calls until Close releases it. Only the SetupAPI device set is scoped
 * here; device handles stay with the caller.
 */
#include "platform/win32/win32_hid.h"

// clang-format off
#include <windows.h>
#include <setupapi.h>

extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <vector>

#include "platform/win32/native.h"
#include "platform/win32/win_handle.h"

namespace platform::win32 {

namespace {

// A device information set (SetupDiDestroyDeviceInfoList).
using DevInfoSet = WinScoper<HDEVINFO, &SetupDiDestroyDeviceInfoList>;

}  // namespace

std::vector<std::wstring> Win32Hid::InterfacePaths() {
    std::vector<std::wstring> paths;
    GUID hidGuid;
    // The HID class GUID both selects the device set and filters the interface enumeration.
    HidD_GetHidGuid(&hidGuid);
    DevInfoSet set(
        SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    // A failed device set gives an empty list, not an error.
    if (!set.valid()) return paths;
    // The loop ends at the first index SetupDiEnumDeviceInterfaces refuses, which includes running
    // past the last interface.
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        if (!SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidGuid, index, &data)) break;
        DWORD size = 0;
        // Called with no buffer only to learn the needed size in bytes; its expected failure is
        // ignored.
        SetupDiGetDeviceInterfaceDetailW(set.get(), &data, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
        std::vector<std::uint8_t> buffer(size);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        // cbSize must be the fixed structure size, not the buffer size, or the detail call rejects
        // the buffer.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(set.get(), &data, detail, size, nullptr, nullptr))
            continue;
        paths.emplace_back(detail->DevicePath);
    }
    return paths;
}

Handle Win32Hid::Open(const std::wstring& path) {
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    // Failure maps to 0, so callers test the Handle against 0 rather than INVALID_HANDLE_VALUE.
    return h == INVALID_HANDLE_VALUE ? 0 : ToHandle(h);
}

bool Win32Hid::GetAttributes(Handle device, HidAttributes& attributes) {
    HIDD_ATTRIBUTES native{};
    // HidD_GetAttributes needs Size set before the call.
    native.Size = sizeof native;
    if (!HidD_GetAttributes(Native<HANDLE>(device), &native)) return false;
    attributes = {native.VendorID, native.ProductID, native.VersionNumber};
    return true;
}

bool Win32Hid::GetCaps(Handle device, HidCaps& caps) {
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!HidD_GetPreparsedData(Native<HANDLE>(device), &preparsed)) return false;
    HIDP_CAPS native{};
    NTSTATUS status = HidP_GetCaps(preparsed, &native);
    // The preparsed data is freed before the status check so neither path leaks it.
    HidD_FreePreparsedData(preparsed);
    if (status != HIDP_STATUS_SUCCESS) return false;
    caps.usage = native.Usage;
    caps.usagePage = native.UsagePage;
    caps.inputReportByteLength = native.InputReportByteLength;
    caps.outputReportByteLength = native.OutputReportByteLength;
    caps.featureReportByteLength = native.FeatureReportByteLength;
    return true;
}

bool Win32Hid::SetOutputReport(Handle device, const std::uint8_t* data, std::uint32_t length) {
    // HidD_SetOutputReport takes a non-const buffer, so the caller's bytes are copied into a
    // writable one first.
    std::vector<std::uint8_t> report(data, data + length);
    return HidD_SetOutputReport(Native<HANDLE>(device), report.data(), length) != FALSE;
}

// data must hold at least length bytes; they are filled in place.
bool Win32Hid::GetInputReport(Handle device, std::uint8_t* data, std::uint32_t length) {
    return HidD_GetInputReport(Native<HANDLE>(device), data, length) != FALSE;
}

bool Win32Hid::Close(Handle device) {
    return CloseHandle(Native<HANDLE>(device)) != FALSE;
}

}  // namespace platform::win32
