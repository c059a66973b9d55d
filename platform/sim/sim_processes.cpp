/*
 * Simulates starting processes. A command line is resolved to an existing program file, and that
 * program's script, looked up by upper-cased path, decides start failure, exit code and running
 * time. Each started process is kept by its handle. Wait moves clock_ forward instead of blocking;
 * ExitCode and Running compare each process's end with clock_.
 */
#include "platform/sim/sim_processes.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::sim {

void SimProcesses::Script(const std::wstring& program, SimProgram script) {
    scripts_[text::Upper(program)] = std::move(script);
}

const SimProgram& SimProcesses::ScriptOf(const std::wstring& program) const {
    // An unscripted program gets a default-constructed SimProgram.
    static const SimProgram kUnscripted;
    auto it = scripts_.find(text::Upper(program));
    return it == scripts_.end() ? kUnscripted : it->second;
}

std::wstring SimProcesses::Resolve(const std::wstring& commandLine) const {
    // A name counts if it exists and is not a folder. If its last component has no dot, name +
    // ".exe" is also tried; with no backslash, rfind gives npos and + 1 wraps to 0, so the whole
    // name is searched.
    auto existing = [this](const std::wstring& name) -> std::wstring {
        if (name.empty()) return {};
        if (files_.Exists(name) && !files_.IsFolder(name)) return name;
        if (name.find(L'.', name.rfind(L'\\') + 1) == std::wstring::npos &&
            files_.Exists(name + L".exe"))
            return name + L".exe";
        return {};
    };
    // A quoted program ends at the closing quote; without one, the rest of the line is taken.
    if (!commandLine.empty() && commandLine.front() == L'"') {
        const std::size_t end = commandLine.find(L'"', 1);
        return existing(commandLine.substr(1, end == std::wstring::npos ? end : end - 1));
    }
    // Unquoted, prefixes ending at each space are tried, shortest first, and the last try is the
    // whole line. Example: "C:\Program Files\app.exe -x" tries "C:\Program", then "C:\Program
    // Files\app.exe".
    for (std::size_t space = commandLine.find(L' ');; space = commandLine.find(L' ', space + 1)) {
        const std::wstring found = existing(commandLine.substr(0, space));
        if (!found.empty() || space == std::wstring::npos) return found;
    }
}

WinError SimProcesses::Create(const std::wstring& commandLine, bool inheritHandles,
                              std::uint32_t flags, StartedProcess& started) {
    started = {};
    const std::wstring program = Resolve(commandLine);
    if (program.empty()) return err::kFileNotFound;
    const SimProgram& script = ScriptOf(program);
    if (script.startError != err::kSuccess) return script.startError;
    // Only successful starts are recorded in launches_.
    launches_.push_back({commandLine, program, inheritHandles, flags});
    started.process = Spawn(program, commandLine);
    started.thread = handles_.Open();
    return err::kSuccess;
}

Handle SimProcesses::Spawn(const std::wstring& program, const std::wstring& commandLine) {
    const SimProgram& script = ScriptOf(program);
    const std::uint32_t startedAt = clock_.TickCount();
    std::uint32_t exitCode = script.exitCode;
    // Both callbacks run at once during the start. run supplies the exit code and replaces
    // onStart, which runs only when there is no run.
    if (script.run)
        exitCode = script.run(commandLine);
    else if (script.onStart)
        script.onStart(commandLine);
    const Process process{startedAt, script.runMs, exitCode};
    const Handle handle = handles_.Open();
    processes_[handle] = process;
    all_.push_back(process);
    return handle;
}

std::uint32_t SimProcesses::Wait(Handle handle, std::uint32_t timeoutMs) {
    auto it = processes_.find(handle);
    if (it == processes_.end()) return wait_result::kFailed;
    const Process& process = it->second;
    const std::uint32_t now = clock_.TickCount();
    if (process.Ended(now)) return wait_result::kEnded;
    const std::uint32_t left = process.runMs == SimProgram::kNever
                                   ? SimProgram::kNever
                                   : process.startedAt + process.runMs - now;
    // The clock jumps to the process's end when it ends within the timeout or the wait is
    // infinite. An infinite wait on a kNever process gives kFailed instead of hanging; otherwise
    // the clock advances by the whole timeout.
    if (left != SimProgram::kNever && (timeoutMs == kInfinite || left <= timeoutMs)) {
        clock_.AdvanceClock(left);
        return wait_result::kEnded;
    }
    if (timeoutMs == kInfinite) return wait_result::kFailed;
    clock_.AdvanceClock(timeoutMs);
    return wait_result::kTimeout;
}

bool SimProcesses::ExitCode(Handle handle, std::uint32_t& code) {
    auto it = processes_.find(handle);
    if (it == processes_.end()) return false;
    // kStillActive until the process's end time has passed on clock_.
    code = it->second.Ended(clock_.TickCount()) ? it->second.exitCode : kStillActive;
    return true;
}

bool SimProcesses::Close(Handle handle) {
    // The process is forgotten here, but all_ keeps it, so Running still counts it until it ends.
    processes_.erase(handle);
    return handles_.Close(handle);
}

std::size_t SimProcesses::Running() const {
    const std::uint32_t now = clock_.TickCount();
    return static_cast<std::size_t>(
        std::count_if(all_.begin(), all_.end(), [now](const Process& p) { return !p.Ended(now); }));
}

}  // namespace platform::sim
