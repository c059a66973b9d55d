/*
 * Wraps the token, session-end and shell-launch calls. A privilege is enabled in three steps: open
 * the process's own token, look up the privilege's LUID as one 64-bit number, and enable it on
 * that token, which is then closed with CloseToken. A launched process's handle is closed with
 * CloseProcess.
 */
#include "platform/win32/win32_session.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/win32/native.h"

namespace platform::win32 {

Handle Win32Session::OpenOwnToken() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return 0;
    return ToHandle(token);
}

std::optional<std::uint64_t> Win32Session::LookupPrivilege(const std::wstring& name) {
    LUID luid{};
    if (!LookupPrivilegeValueW(nullptr, name.c_str(), &luid)) return std::nullopt;
    // The high part is cast to 32 unsigned bits first so that a negative value is not
    // sign-extended; high 1 and low 5 give 0x100000005.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(luid.HighPart)) << 32) |
           luid.LowPart;
}

bool Win32Session::EnablePrivilege(Handle token, std::uint64_t luid) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    // Splits the number back, the low 32 bits to LowPart and the rest to HighPart, which reverses
    // LookupPrivilege.
    privileges.Privileges[0].Luid.LowPart = static_cast<DWORD>(luid & 0xFFFFFFFFu);
    privileges.Privileges[0].Luid.HighPart = static_cast<LONG>(luid >> 32);
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    return AdjustTokenPrivileges(Native<HANDLE>(token), FALSE, &privileges, 0, nullptr, nullptr) !=
           FALSE;
}

bool Win32Session::CloseToken(Handle token) {
    return CloseHandle(Native<HANDLE>(token)) != FALSE;
}

bool Win32Session::RequestSessionEnd(std::uint32_t flags, std::uint32_t reason) {
    return ExitWindowsEx(flags, reason) != FALSE;
}

std::optional<Handle> Win32Session::ExecuteShell(const ShellExecuteRequest& request) {
    SHELLEXECUTEINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = request.mask;
    info.lpFile = request.file.c_str();
    info.lpParameters = request.parameters.empty() ? nullptr : request.parameters.c_str();
    info.nShow = request.show;
    if (!ShellExecuteExW(&info)) return std::nullopt;
    // hProcess is set only when the request's mask asks to keep the process open.
    return ToHandle(info.hProcess);
}

bool Win32Session::CloseProcess(Handle process) {
    return CloseHandle(Native<HANDLE>(process)) != FALSE;
}

}  // namespace platform::win32
