/*
 * Declares Win32Hid, the Hid port on SetupAPI and the HID library. A Handle from Open goes to
 * every per-device call and must end with Close.
 */
#pragma once

#include "platform/hid.h"

namespace platform::win32 {

class Win32Hid final : public Hid {
  public:
    std::vector<std::wstring> InterfacePaths() override;
    Handle Open(const std::wstring& path) override;
    bool GetAttributes(Handle device, HidAttributes& attributes) override;
    bool GetCaps(Handle device, HidCaps& caps) override;
    bool SetOutputReport(Handle device, const std::uint8_t* data, std::uint32_t length) override;
    bool GetInputReport(Handle device, std::uint8_t* data, std::uint32_t length) override;
    bool Close(Handle device) override;
};

}  // namespace platform::win32
