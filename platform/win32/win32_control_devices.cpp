/*
 * Opens a device by name with CreateFileW, sends it synchronous control codes with DeviceIoControl
 * and closes it, carrying the HANDLE as the port's Handle.
 */
#include "platform/win32/win32_control_devices.h"

#include <windows.h>

#include "platform/win32/native.h"

namespace platform::win32 {

Handle Win32ControlDevices::Open(const std::wstring& name) {
    // The device must already exist; it is opened for reading and writing, and others may share
    // both.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // INVALID_HANDLE_VALUE maps to 0, the port's failed Handle.
    return h == INVALID_HANDLE_VALUE ? 0 : ToHandle(h);
}

bool Win32ControlDevices::IoControl(Handle device, std::uint32_t code, const std::uint8_t* in,
                                    std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                                    std::uint32_t& returned) {
    DWORD bytes = 0;
    // in is const_cast because DeviceIoControl takes a non-const input pointer; with no overlapped
    // structure the call blocks until the device answers.
    BOOL ok = DeviceIoControl(Native<HANDLE>(device), code, const_cast<std::uint8_t*>(in), inSize,
                              out, outSize, &bytes, nullptr);
    // returned is written even when the call fails.
    returned = bytes;
    return ok != FALSE;
}

bool Win32ControlDevices::Close(Handle device) {
    return CloseHandle(Native<HANDLE>(device)) != FALSE;
}

}  // namespace platform::win32
