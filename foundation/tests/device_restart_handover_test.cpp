// The hand-over of device restarts to the 64-bit service program, seen from the 32-bit caller
// on the simulated 64-bit machine: which program starts, how long the caller waits, and what
// each way the program ends gives.
#include <gtest/gtest.h>

#include "foundation/device_restart_handover.h"
#include "platform/sim/sim_machine.h"

namespace foundation {
namespace {

const std::wstring kNative = L"C:\\Windows\\System32\\";
const std::wstring kProgram = kNative + L"Soundwarden.exe";

TEST(DeviceRestartHandover, TheNativeProgramRunsWithRestartAndItsEndGivesTheResult) {
    struct Case {
        const char* what;
        bool installed;
        std::uint32_t runMs;
        std::uint32_t exitCode;
        int result;
        std::uint32_t waitedMs;  // virtual time the caller spent
    };
    constexpr std::uint32_t kNever = platform::sim::SimProgram::kNever;
    for (const Case& c :
         {Case{"restarted", true, 1500, restart_exit::kRestarted, handover::kRestarted, 1500},
          Case{"a device refused", true, 10, restart_exit::kNotRestarted, handover::kNotRestarted,
               10},
          Case{"an old program that knows no /Restart", true, 0, 1, handover::kNotRestarted, 0},
          Case{"hangs", true, kNever, 0, handover::kNoEnd, kRestartWaitMs},
          Case{"missing", false, 0, 0, handover::kNotStarted, 0}}) {
        SCOPED_TRACE(c.what);
        platform::sim::SimMachine machine;  // a 32-bit process on 64-bit Windows
        platform::Platform api = machine.platform();
        // Only the real System32 holds the program; its 32-bit view has none.
        machine.wow64().SetRedirection(false);
        if (c.installed) machine.files().Put(kProgram, {'M', 'Z'});
        machine.wow64().SetRedirection(true);
        platform::sim::SimProgram program;
        program.runMs = c.runMs;
        program.exitCode = c.exitCode;
        machine.processes().Script(kProgram, program);
        const std::uint32_t before = machine.system().TickCount();

        EXPECT_EQ(RestartDevicesThroughService(api, machine.processes(), kNative), c.result);
        EXPECT_EQ(machine.system().TickCount() - before, c.waitedMs);
        if (c.installed) {
            ASSERT_EQ(machine.processes().launches().size(), 1u);
            EXPECT_EQ(machine.processes().launches()[0].commandLine,
                      L"\"C:\\Windows\\System32\\Soundwarden.exe\" /Restart");
            EXPECT_EQ(machine.processes().launches()[0].program, kProgram);
        }
        EXPECT_TRUE(machine.wow64().RedirectionOn()) << "redirection restored";
        EXPECT_EQ(machine.OpenHandles(), 0u);
        const std::wstring trace = machine.system().DebugText();
        EXPECT_NE(
            trace.find(L"##### Device restart handed over = \"" + kProgram + L"\" /Restart\n"),
            std::wstring::npos);
        EXPECT_EQ(trace.find(L"a reboot finishes the job") != std::wstring::npos,
                  c.result != handover::kRestarted);
    }
}

}  // namespace
}  // namespace foundation
