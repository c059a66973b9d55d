// Simulated session: a process token whose privileges are recorded, session-end requests that
// are only recorded (the simulated machine never goes down), and shell executions recorded,
// each file that exists started as a process of the simulated machine (scripted like any
// other program there, so it can be waited for).
#pragma once

#include <map>
#include <vector>

#include "platform/session.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_processes.h"

namespace platform::sim {

struct SimSessionEnd {
    std::uint32_t flags;
    std::uint32_t reason;
    bool privilegeHeld;  // the shutdown privilege was enabled in a token before the request
};

class SimSession final : public Session {
  public:
    SimSession(SimHandles& handles, SimFiles& files, SimProcesses& processes)
        : handles_(handles), files_(files), processes_(processes) {}

    Handle OpenOwnToken() override;
    std::optional<std::uint64_t> LookupPrivilege(const std::wstring& name) override;
    bool EnablePrivilege(Handle token, std::uint64_t luid) override;
    bool CloseToken(Handle token) override;
    bool RequestSessionEnd(std::uint32_t flags, std::uint32_t reason) override;
    std::optional<Handle> ExecuteShell(const ShellExecuteRequest& request) override;
    bool CloseProcess(Handle process) override;

    // Set-up by tests: the token cannot be opened (a restricted user); the user lacks the
    // shutdown privilege (enabling it succeeds but holds nothing, requests are refused).
    void SetTokenDenied(bool denied) { tokenDenied_ = denied; }
    void SetShutdownPrivilegeHeld(bool held) { privilegeHeld_ = held; }

    // Inspection by tests.
    const std::vector<SimSessionEnd>& sessionEnds() const { return ends_; }
    const std::vector<ShellExecuteRequest>& shellExecutions() const { return executions_; }
    bool ShutdownPrivilegeEnabled() const { return enabled_; }

  private:
    SimHandles& handles_;
    SimFiles& files_;
    SimProcesses& processes_;
    bool tokenDenied_ = false;
    bool privilegeHeld_ = true;
    bool enabled_ = false;
    std::map<Handle, bool> tokens_;
    std::vector<SimSessionEnd> ends_;
    std::vector<ShellExecuteRequest> executions_;
};

}  // namespace platform::sim
