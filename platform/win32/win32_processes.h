/*
 * Declares Win32Processes, the Processes port on the Win32 process API: start a process, wait on
 * it, read its exit code, and close handles.
 */
#pragma once

#include "platform/processes.h"

namespace platform::win32 {

class Win32Processes final : public Processes {
  public:
    WinError Create(const std::wstring& commandLine, bool inheritHandles, std::uint32_t flags,
                    StartedProcess& started) override;
    std::uint32_t Wait(Handle process, std::uint32_t timeoutMs) override;
    bool ExitCode(Handle process, std::uint32_t& code) override;
    bool Close(Handle handle) override;
};

}  // namespace platform::win32
