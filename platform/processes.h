// Processes port: starting a program by its command line, waiting for its end with a time-out,
// its exit code, and closing the handles (CreateProcessW, WaitForSingleObject,
// GetExitCodeProcess, CloseHandle). The wait and the exit code also serve processes that the
// shell started (Session::ExecuteShell).
#pragma once

#include <cstdint>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// WaitForSingleObject results and its unlimited time-out.
namespace wait_result {
inline constexpr std::uint32_t kEnded = 0x0;          // WAIT_OBJECT_0
inline constexpr std::uint32_t kTimeout = 0x102;      // WAIT_TIMEOUT
inline constexpr std::uint32_t kFailed = 0xFFFFFFFF;  // WAIT_FAILED
}  // namespace wait_result
inline constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// CreateProcessW creation flags.
namespace creation {
inline constexpr std::uint32_t kHighPriorityClass = 0x80;
}  // namespace creation

// GetExitCodeProcess while the process runs.
inline constexpr std::uint32_t kStillActive = 259;

struct StartedProcess {
    Handle process = 0;
    Handle thread = 0;
};

class Processes {
  public:
    virtual ~Processes() = default;

    // CreateProcessW(no application name, commandLine, no security attributes,
    // inheritHandles, flags, default environment and folder, a zeroed STARTUPINFOW of its own
    // size). The error when the process cannot be created (the handles then stay 0).
    [[nodiscard]] virtual WinError Create(const std::wstring& commandLine, bool inheritHandles,
                                          std::uint32_t flags, StartedProcess& started) = 0;
    // WaitForSingleObject(process, timeoutMs): kEnded, kTimeout or kFailed.
    [[nodiscard]] virtual std::uint32_t Wait(Handle process, std::uint32_t timeoutMs) = 0;
    // GetExitCodeProcess: kStillActive while it runs; false for a handle that is no process.
    [[nodiscard]] virtual bool ExitCode(Handle process, std::uint32_t& code) = 0;
    // CloseHandle on a process or thread handle.
    virtual bool Close(Handle handle) = 0;
};

// A process or thread handle, closed through the port (CloseHandle).
using ProcessHandle = PortHandle<Processes, &Processes::Close>;

}  // namespace platform
