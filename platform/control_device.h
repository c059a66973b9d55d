// Control-device port: a kernel driver's control device opened by name and its buffered
// device I/O control requests (CreateFileW, DeviceIoControl, CloseHandle).
#pragma once

#include <cstdint>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

class ControlDevices {
  public:
    virtual ~ControlDevices() = default;

    // CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
    // nullptr, OPEN_EXISTING, 0, nullptr); 0 when it does not open.
    [[nodiscard]] virtual Handle Open(const std::wstring& name) = 0;
    // DeviceIoControl(device, code, in, inSize, out, outSize, &returned, nullptr). `in` and
    // `out` may be the same buffer; `returned` is the byte count the driver completed with.
    [[nodiscard]] virtual bool IoControl(Handle device, std::uint32_t code, const std::uint8_t* in,
                                         std::uint32_t inSize, std::uint8_t* out,
                                         std::uint32_t outSize, std::uint32_t& returned) = 0;
    // CloseHandle.
    virtual bool Close(Handle device) = 0;
};

// An open control device, closed through the port (CloseHandle).
using ControlDeviceHandle = PortHandle<ControlDevices, &ControlDevices::Close>;

}  // namespace platform
