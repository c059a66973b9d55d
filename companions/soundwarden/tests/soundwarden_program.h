// The companion service's 64-bit program on a simulated machine: whenever a caller starts
// "C:\Windows\System32\Soundwarden.exe", the real program runs as a 64-bit process of that
// machine with the caller's command line ("/Service" registers, "/Restart" restarts the
// devices) and ends with its own exit code. Its debug lines join the machine's.
#pragma once

#include <functional>
#include <string>

#include "companions/soundwarden/soundwarden.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_service_host.h"

namespace companions::soundwarden::testing {

inline const std::wstring kNativeProgram = L"C:\\Windows\\System32\\Soundwarden.exe";

// `atStart` runs in the caller's process just before the program (to look at the machine).
inline void ScriptProgram64(platform::sim::SimMachine& machine,
                            std::function<void(const std::wstring& commandLine)> atStart = {}) {
    platform::sim::SimProgram program;
    program.run = [&machine, atStart](const std::wstring& commandLine) {
        if (atStart) atStart(commandLine);
        return machine.RunAsProcess(false, kNativeProgram, commandLine, [&machine] {
            platform::Platform api = machine.platform();
            platform::sim::SimServiceHost host;
            host.SetNotStartedByManager(1063);  // a plain program start, not the manager's
            return static_cast<std::uint32_t>(RunSoundwarden(api, host));
        });
    };
    machine.processes().Script(kNativeProgram, std::move(program));
}

}  // namespace companions::soundwarden::testing
