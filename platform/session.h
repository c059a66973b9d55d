// Session port: the privileges of the process's own token, the request to end the Windows
// session (reboot), and opening a file through the shell (OpenProcessToken,
// LookupPrivilegeValueW, AdjustTokenPrivileges, ExitWindowsEx, ShellExecuteExW, CloseHandle).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// ExitWindowsEx flags.
namespace exit_windows {
inline constexpr std::uint32_t kLogOff = 0x0;
inline constexpr std::uint32_t kShutdown = 0x1;
inline constexpr std::uint32_t kReboot = 0x2;
}  // namespace exit_windows

// SHELLEXECUTEINFOW mask bits.
namespace shell_mask {
inline constexpr std::uint32_t kNoCloseProcess = 0x40;
inline constexpr std::uint32_t kFlagNoUi = 0x400;
}  // namespace shell_mask

inline constexpr const wchar_t* kShutdownPrivilege = L"SeShutdownPrivilege";

// One ShellExecuteExW request: no verb (the file type's default action), no folder.
struct ShellExecuteRequest {
    std::uint32_t mask = 0;
    std::wstring file;
    std::wstring parameters;
    int show = 0;  // SW_* show command
};

class Session {
  public:
    virtual ~Session() = default;

    // OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY); 0 when
    // refused.
    [[nodiscard]] virtual Handle OpenOwnToken() = 0;
    // LookupPrivilegeValueW(nullptr, name): the privilege's LUID, nullopt when unknown.
    virtual std::optional<std::uint64_t> LookupPrivilege(const std::wstring& name) = 0;
    // AdjustTokenPrivileges(token, FALSE, {1, {luid, SE_PRIVILEGE_ENABLED}}, 0, null, null);
    // true when the call succeeded (GetLastError may still say not all were assigned).
    virtual bool EnablePrivilege(Handle token, std::uint64_t luid) = 0;
    virtual bool CloseToken(Handle token) = 0;
    // ExitWindowsEx(flags, reason): true when the request was accepted.
    virtual bool RequestSessionEnd(std::uint32_t flags, std::uint32_t reason) = 0;
    // ShellExecuteExW: nullopt when the shell refused; otherwise the process handle (0 when
    // none was asked for or none was started), which the caller closes with CloseProcess.
    virtual std::optional<Handle> ExecuteShell(const ShellExecuteRequest& request) = 0;
    virtual bool CloseProcess(Handle process) = 0;
};

// The process's own token, closed through the port (CloseHandle).
using TokenHandle = PortHandle<Session, &Session::CloseToken>;
// A process the shell started, closed through the port (CloseHandle).
using ShellProcessHandle = PortHandle<Session, &Session::CloseProcess>;

}  // namespace platform
