/*
 * Hands a device restart to the service program in the native system folder. It runs the program
 * with the restart argument, waits up to kRestartWaitMs, and turns the exit code into a handover
 * result. Any result other than kRestarted is traced as a failure that a reboot finishes.
 */
#include "foundation/device_restart_handover.h"

#include "foundation/debug_trace.h"
#include "foundation/install_names.h"
#include "foundation/system_helpers.h"
#include "platform/text.h"

namespace foundation {

int RestartDevicesThroughService(platform::Platform& api, platform::Processes& processes,
                                 const std::wstring& nativeSystemFolder) {
    platform::System& system = api.system;
    // The quotes keep a path with spaces as one argument. The path relies on nativeSystemFolder
    // ending in a backslash.
    const std::wstring commandLine =
        L"\"" + nativeSystemFolder + kServiceName + L".exe\" " + kRestartArgument;
    TraceValue(system, L"Device restart handed over", commandLine);
    int result = handover::kRestarted;
    {
        // The program lies in the real System32, not in its 32-bit view.
        RedirectionOff native(api.environment, true);
        platform::StartedProcess run;
        if (processes.Create(commandLine, false, 0, run) != platform::err::kSuccess) {
            result = handover::kNotStarted;
        } else {
            // If the wait times out or the exit code cannot be read, this start value is what gets
            // traced.
            std::uint32_t exitCode = platform::kStillActive;
            if (processes.Wait(run.process, kRestartWaitMs) != platform::wait_result::kEnded ||
                !processes.ExitCode(run.process, exitCode))
                result = handover::kNoEnd;
            else if (exitCode != restart_exit::kRestarted)
                result = handover::kNotRestarted;
            // The handles are closed whether or not the wait succeeded.
            TraceValue(system, L"Device restart answer", platform::text::Decimal(exitCode));
            (void)processes.Close(run.process);
            (void)processes.Close(run.thread);
        }
    }
    if (result != handover::kRestarted)
        TraceFailure(system, L"Devices not restarted (" + platform::text::Decimal(result) +
                                 L"): a reboot finishes the job");
    return result;
}

}  // namespace foundation
