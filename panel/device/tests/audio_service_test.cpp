/*
 * Tests RestartAudioService on a simulated service manager and clock. Parameterised cases cover
 * running, stopped, stop-refusing, never-stopping, start-refusing and unreadable services. Each
 * case checks the result code, the final state, whether a stop control was sent, the start count,
 * that no handles stay open, and how far the simulated clock moved. Further tests cover a missing
 * service or an unelevated manager, other services being left alone, and ApplyListenToDevice
 * writing the endpoint value before restarting.
 */
#include "panel/device/audio_service.h"

#include <gtest/gtest.h>

#include "panel/device/listen_device.h"
#include "platform/sim/sim_machine.h"

namespace panel::device {
namespace {

using platform::sim::SimService;
namespace state = platform::service_state;

// One restart scenario: the service as installed, the expected result, the final service state,
// whether a stop control is expected, and the expected number of starts.
struct RestartCase {
    const char* name;
    SimService service;
    int result;
    std::uint32_t finalState;
    bool stopSent;
    unsigned starts;
};

// A running service whose stop takes stopDelayMs of simulated time; the wait checks below depend
// on that delay.
SimService Running(std::uint32_t stopDelayMs) {
    SimService s;
    s.state = state::kRunning;
    s.stopDelayMs = stopDelayMs;
    return s;
}

// Returns a copy of s with the one bool member named by the pointer-to-member set.
SimService With(SimService s, bool SimService::*flag) {
    s.*flag = true;
    return s;
}

class RestartTest : public ::testing::TestWithParam<RestartCase> {
  protected:
    platform::sim::SimMachine machine_;
};

TEST_P(RestartTest, GivesTheResultAndLeavesNoHandleOpen) {
    const RestartCase& c = GetParam();
    // The service is installed here as "AudioSrv" and elsewhere as "audiosrv", and it is expected
    // to be found either way.
    SimService& service = machine_.services().Install(L"AudioSrv", c.service);
    std::uint32_t before = machine_.system().TickCount();
    EXPECT_EQ(RestartAudioService(machine_.services(), machine_.system()), c.result);
    EXPECT_EQ(service.state, c.finalState);
    EXPECT_EQ(!service.controls.empty(), c.stopSent);
    // Any control sent must be a stop.
    for (std::uint32_t code : service.controls)
        EXPECT_EQ(code, platform::kServiceControlStop);
    EXPECT_EQ(service.starts, c.starts);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
    std::uint32_t waited = machine_.system().TickCount() - before;
    // A timeout comes after about 1000 polls 100 ms apart, so between 99000 and 100000 ms have
    // passed.
    if (c.result == restart::kStopTimedOut) {
        // It gave up after about 1000 polls 100 ms apart, not earlier.
        EXPECT_GE(waited, 99'000u);
        EXPECT_LE(waited, 100'000u);
    } else if (c.stopSent && c.result == restart::kDone) {
        EXPECT_GE(waited, c.service.stopDelayMs);
        EXPECT_LT(waited, c.service.stopDelayMs + 200);
    }
}

// 99850 ms still falls inside the 100000 ms polling limit, so that case counts as done. A status
// that cannot be read is not treated as stopped: no stop is sent, nothing is started, and the
// result is kStartFailed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartTest,
    ::testing::Values(
        RestartCase{"RunningStopsAtOnce", Running(0), restart::kDone, state::kRunning, true, 1},
        RestartCase{"RunningStopsAfterSeconds", Running(2'500), restart::kDone, state::kRunning,
                    true, 1},
        RestartCase{"StopsJustBeforeTheLastPoll", Running(99'850), restart::kDone, state::kRunning,
                    true, 1},
        RestartCase{"AlreadyStoppedIsJustStarted", SimService{}, restart::kDone, state::kRunning,
                    false, 1},
        RestartCase{"StopRefused", With(Running(0), &SimService::refusesStop),
                    restart::kStopRefused, state::kRunning, true, 0},
        RestartCase{"NeverStops", Running(SimService::kNever), restart::kStopTimedOut,
                    state::kStopPending, true, 0},
        RestartCase{"StartRefused", With(SimService{}, &SimService::refusesStart),
                    restart::kStartFailed, state::kStopped, false, 0},
        RestartCase{"StatusUnreadableIsNotStopped", With(Running(0), &SimService::queryFails),
                    restart::kStartFailed, state::kRunning, false, 0}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

// Without the service, and with the service but an unelevated manager, the result is kStartFailed
// and nothing is started.
TEST(RestartAudioServiceTest, WithoutTheServiceOrTheManagerNothingStarts) {
    platform::sim::SimMachine machine;
    EXPECT_EQ(RestartAudioService(machine.services(), machine.system()), restart::kStartFailed);
    EXPECT_EQ(machine.OpenHandles(), 0u);

    SimService& service = machine.services().Install(L"audiosrv");
    machine.services().SetElevated(false);
    EXPECT_EQ(RestartAudioService(machine.services(), machine.system()), restart::kStartFailed);
    EXPECT_EQ(service.starts, 0u);
    EXPECT_EQ(machine.OpenHandles(), 0u);
}

TEST(RestartAudioServiceTest, OtherServicesAreLeftAlone) {
    platform::sim::SimMachine machine;
    SimService& audio = machine.services().Install(L"audiosrv", Running(300));
    // A second running service checks that only the audio service gets a stop and a start.
    SimService& builder = machine.services().Install(L"AudioEndpointBuilder", Running(0));
    EXPECT_EQ(RestartAudioService(machine.services(), machine.system()), restart::kDone);
    EXPECT_EQ(audio.starts, 1u);
    EXPECT_TRUE(builder.controls.empty());
    EXPECT_EQ(builder.starts, 0u);
}

// The stored device path holds d47a and 7a01 after its first character, so the endpoint matches
// the device IDs. The service stops at once, yet at least 300 ms must pass, so that pause comes
// from ApplyListenToDevice itself.
TEST(ListenToDeviceTest, WritesTheEndpointRestartsTheServiceAndPauses) {
    platform::sim::SimMachine machine;
    platform::Platform api = machine.platform();
    const std::wstring properties =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture\\"
        L"{0.0.1.00000000}.{aaaa}\\Properties";
    ASSERT_EQ(machine.registry().CreateKey(platform::RegRoot::LocalMachine, properties,
                                           platform::RegView::Force64),
              0u);
    ASSERT_EQ(machine.registry().SetValue(
                  platform::RegRoot::LocalMachine, properties, platform::RegView::Force64,
                  L"{233164c8-1b2c-4c7d-bc68-b671687a2567},1",
                  platform::RegValue::String(L"{1}.usb#vid_d47a&pid_7a01&mi_00")),
              0u);
    SimService& audio = machine.services().Install(L"audiosrv", Running(0));
    DeviceState device;
    device.VendorId = 0xD47A;
    device.ProductId = 0x7A01;
    std::uint32_t before = machine.system().TickCount();

    EXPECT_EQ(ApplyListenToDevice(api, device, true), restart::kDone);

    platform::RegValue value;
    ASSERT_EQ(machine.registry().QueryValue(platform::RegRoot::LocalMachine, properties,
                                            platform::RegView::Force64,
                                            L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},1", value),
              0u);
    EXPECT_EQ(value, platform::RegValue::Binary(ListenValue(1)));
    EXPECT_EQ(audio.controls, std::vector<std::uint32_t>{platform::kServiceControlStop});
    EXPECT_EQ(audio.starts, 1u);
    EXPECT_GE(machine.system().TickCount() - before, 300u);
}

}  // namespace
}  // namespace panel::device
