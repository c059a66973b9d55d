/*
 * Starts child processes and tracks them through the Processes port. Create hands back process and
 * thread handles; Wait and ExitCode work on the process handle, and Close releases each handle
 * once the caller is done.
 */
#include "platform/win32/win32_processes.h"

#include <windows.h>

#include <vector>

#include "platform/win32/native.h"

namespace platform::win32 {

WinError Win32Processes::Create(const std::wstring& commandLine, bool inheritHandles,
                                std::uint32_t flags, StartedProcess& started) {
    // Reset first, so on failure both handles are 0.
    started = {};
    // CreateProcessW may write into its command line: a writable copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup;
    // Zeroed so every STARTUPINFOW field but cb keeps the default behavior.
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info;
    ZeroMemory(&info, sizeof(info));
    // With no application name the first token of the command line names the program; environment
    // and current folder are inherited.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE,
                        flags, nullptr, nullptr, &startup, &info)) {
        const WinError error = GetLastError();
        // An error of 0 is turned into ERROR_INVALID_PARAMETER so a failed start never reads as
        // success.
        return error == 0 ? ERROR_INVALID_PARAMETER : error;
    }
    // Both handles now belong to the caller and each needs its own Close.
    started.process = ToHandle(info.hProcess);
    started.thread = ToHandle(info.hThread);
    return 0;
}

std::uint32_t Win32Processes::Wait(Handle process, std::uint32_t timeoutMs) {
    // The raw wait result is returned, such as WAIT_OBJECT_0 or WAIT_TIMEOUT.
    return WaitForSingleObject(Native<HANDLE>(process), timeoutMs);
}

bool Win32Processes::ExitCode(Handle process, std::uint32_t& code) {
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(Native<HANDLE>(process), &exitCode)) return false;
    // While the process still runs, this code is STILL_ACTIVE (259).
    code = exitCode;
    return true;
}

bool Win32Processes::Close(Handle handle) {
    return CloseHandle(Native<HANDLE>(handle)) != FALSE;
}

}  // namespace platform::win32
