// Simulated processes: programs that exist in the simulated file system start, run for as long
// as their script says on the machine's virtual clock (for ever if so scripted), and end with
// the scripted exit code. A wait advances the virtual clock; nothing really waits. Every start
// is recorded with its command line.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_system.h"

namespace platform::sim {

struct SimProgram {
    static constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t runMs = 0;  // kNever: it never ends
    std::uint32_t exitCode = 0;
    // Error of CreateProcessW for this program (0: it starts).
    WinError startError = err::kSuccess;
    // What the program does when it starts (for example: a service registers itself).
    std::function<void(const std::wstring& commandLine)> onStart;
    // The program's own code, run at its start instead of onStart: its result is the exit code.
    std::function<std::uint32_t(const std::wstring& commandLine)> run;
};

struct SimLaunch {
    std::wstring commandLine;
    std::wstring program;  // the file the command line resolved to
    bool inheritHandles;
    std::uint32_t flags;
};

class SimProcesses final : public Processes {
  public:
    SimProcesses(SimHandles& handles, SimSystem& clock, SimFiles& files)
        : handles_(handles), clock_(clock), files_(files) {}

    // Windows resolves an unquoted command line by trying the text up to each space in turn,
    // so "C:\Program Files\x.exe /a" starts "C:\Program" (as "C:\Program.exe") when that
    // exists; a quoted program name is taken as it stands.
    WinError Create(const std::wstring& commandLine, bool inheritHandles, std::uint32_t flags,
                    StartedProcess& started) override;
    // An infinite wait for a process that never ends cannot finish here: it fails.
    std::uint32_t Wait(Handle process, std::uint32_t timeoutMs) override;
    bool ExitCode(Handle process, std::uint32_t& code) override;
    bool Close(Handle handle) override;

    // Set-up by tests: how a program (by path, any case) behaves when started; unscripted
    // programs end at once with exit code 0.
    void Script(const std::wstring& program, SimProgram script);
    // A process of `program` started by someone else (the shell); its handle.
    Handle Spawn(const std::wstring& program, const std::wstring& commandLine);

    const std::vector<SimLaunch>& launches() const { return launches_; }
    // Processes started and not yet ended at the current clock reading.
    std::size_t Running() const;

  private:
    struct Process {
        std::uint32_t startedAt;
        std::uint32_t runMs;
        std::uint32_t exitCode;
        bool Ended(std::uint32_t now) const {
            return runMs != SimProgram::kNever && now - startedAt >= runMs;
        }
    };
    std::wstring Resolve(const std::wstring& commandLine) const;
    const SimProgram& ScriptOf(const std::wstring& program) const;

    SimHandles& handles_;
    SimSystem& clock_;
    SimFiles& files_;
    std::map<std::wstring, SimProgram> scripts_;  // upper-cased path -> script
    std::map<Handle, Process> processes_;         // open process handles
    std::vector<Process> all_;
    std::vector<SimLaunch> launches_;
};

}  // namespace platform::sim
