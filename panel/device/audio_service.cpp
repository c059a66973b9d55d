/*
 * Restarts the audio service through the Services port. A running service is stopped and polled
 * until it reports stopped, then started. ApplyListenToDevice writes the listen value into the
 * registry before the restart and pauses after it.
 */
#include "panel/device/audio_service.h"

#include "panel/device/device_handles.h"
#include "panel/device/listen_device.h"

namespace panel::device {
namespace {

constexpr int kStopPolls = 1000;
constexpr std::uint32_t kStopPollMs = 100;
constexpr std::uint32_t kListenSettleMs = 300;

bool IsInState(platform::Services& services, platform::Handle service, std::uint32_t wanted) {
    std::uint32_t state = 0;
    return services.QueryState(service, state) && state == wanted;
}

// A refused stop control returns at once without polling. Otherwise the state is checked up to
// 1000 times with a 100 ms sleep after each miss, so the wait lasts at most about 100 s before
// kStopTimedOut.
int StopAndWait(platform::Services& services, platform::System& system, platform::Handle service) {
    if (!services.Control(service, platform::kServiceControlStop)) return restart::kStopRefused;
    for (int poll = 0; poll < kStopPolls; ++poll) {
        if (IsInState(services, service, platform::service_state::kStopped)) return restart::kDone;
        system.Sleep(kStopPollMs);
    }
    return restart::kStopTimedOut;
}

}  // namespace

int RestartAudioService(platform::Services& services, platform::System& system) {
    ServiceHandle manager(services, services.OpenManager());
    if (!manager) return restart::kStartFailed;
    ServiceHandle service(services, services.Open(manager.get(), kAudioServiceName));
    if (!service) return restart::kStartFailed;
    int result = restart::kDone;
    // A service that is not running, or whose state cannot be queried, is started without a stop
    // first.
    if (IsInState(services, service.get(), platform::service_state::kRunning))
        result = StopAndWait(services, system, service.get());
    if (result == restart::kDone && !services.Start(service.get())) result = restart::kStartFailed;
    return result;
}

int ApplyListenToDevice(const platform::Platform& api, const DeviceState& state, bool on) {
    SetListenToDevice(api.registry, on ? 1 : 0, state.VendorId, state.ProductId);
    int result = RestartAudioService(api.services, api.system);
    api.system.Sleep(kListenSettleMs);
    return result;
}

}  // namespace panel::device
