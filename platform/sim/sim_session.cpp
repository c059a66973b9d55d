/*
 * Simulates the shutdown privilege of a process token and shell executions, using shared handle,
 * file and process tables. EnablePrivilege sets one session-wide flag, and only for the shutdown
 * LUID while the privilege is held. Closing the token leaves that flag set. RequestSessionEnd
 * records every request along with that flag.
 */
#include "platform/sim/sim_session.h"

#include "platform/text.h"

namespace platform::sim {

namespace {

constexpr std::uint64_t kShutdownLuid = 19;  // SE_SHUTDOWN_PRIVILEGE

}  // namespace

Handle SimSession::OpenOwnToken() {
    // A denied token gives 0 and records nothing.
    if (tokenDenied_) return 0;
    const Handle token = handles_.Open();
    tokens_[token] = false;
    return token;
}

std::optional<std::uint64_t> SimSession::LookupPrivilege(const std::wstring& name) {
    if (text::EqualsNoCase(name, kShutdownPrivilege)) return kShutdownLuid;
    return std::nullopt;
}

bool SimSession::EnablePrivilege(Handle token, std::uint64_t luid) {
    // Accepts only handles that are open and that OpenOwnToken gave out.
    if (!handles_.IsOpen(token) || tokens_.count(token) == 0) return false;
    // Any other LUID, or a privilege that is not held, still reports success but enables nothing.
    if (luid == kShutdownLuid && privilegeHeld_) enabled_ = true;
    return true;
}

bool SimSession::CloseToken(Handle token) {
    tokens_.erase(token);
    return handles_.Close(token);
}

bool SimSession::RequestSessionEnd(std::uint32_t flags, std::uint32_t reason) {
    ends_.push_back({flags, reason, enabled_});
    // Logging off needs no privilege; a shutdown or reboot does.
    return (flags & (exit_windows::kShutdown | exit_windows::kReboot)) == 0 || enabled_;
}

std::optional<Handle> SimSession::ExecuteShell(const ShellExecuteRequest& request) {
    // An empty or missing file gives nullopt and records nothing.
    if (request.file.empty() || !files_.Exists(request.file)) return std::nullopt;
    executions_.push_back(request);
    const Handle process = processes_.Spawn(request.file, request.parameters);
    // The caller then owns the handle and closes it with CloseProcess. Otherwise the process is
    // closed here and 0 means success without a handle.
    if ((request.mask & shell_mask::kNoCloseProcess) != 0) return process;
    (void)processes_.Close(process);
    return Handle{0};
}

bool SimSession::CloseProcess(Handle process) {
    return processes_.Close(process);
}

}  // namespace platform::sim
