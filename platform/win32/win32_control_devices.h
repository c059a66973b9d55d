/*
 * Win32 ControlDevices port: device Handles for CreateFileW and DeviceIoControl.
 */
#pragma once

#include "platform/control_device.h"

namespace platform::win32 {

// Open returns 0 on failure.
class Win32ControlDevices final : public ControlDevices {
  public:
    Handle Open(const std::wstring& name) override;
    bool IoControl(Handle device, std::uint32_t code, const std::uint8_t* in, std::uint32_t inSize,
                   std::uint8_t* out, std::uint32_t outSize, std::uint32_t& returned) override;
    bool Close(Handle device) override;
};

}  // namespace platform::win32
