/*
 * Declares Win32RebootRemoval, the port that deletes a file at the next reboot.
 */
#pragma once

#include "platform/reboot_removal.h"

namespace platform::win32 {

class Win32RebootRemoval final : public RebootRemoval {
  public:
    WinError DeleteAtReboot(const std::wstring& path) override;
};

}  // namespace platform::win32
