/*
 * Declares the Win32 session adapter for process-token privileges, ending the session and shell
 * execution, with each token and process handle it returns closed through its own close call.
 */
#pragma once

#include "platform/session.h"

namespace platform::win32 {

class Win32Session final : public Session {
  public:
    Handle OpenOwnToken() override;
    std::optional<std::uint64_t> LookupPrivilege(const std::wstring& name) override;
    bool EnablePrivilege(Handle token, std::uint64_t luid) override;
    bool CloseToken(Handle token) override;
    bool RequestSessionEnd(std::uint32_t flags, std::uint32_t reason) override;
    std::optional<Handle> ExecuteShell(const ShellExecuteRequest& request) override;
    bool CloseProcess(Handle process) override;
};

}  // namespace platform::win32
