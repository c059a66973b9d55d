#include "panel/device/audio_service.h"

#include <utility>

#include "panel/device/listen_device.h"

namespace panel::device {
namespace {

constexpr int kStopPolls = 1000;
constexpr std::uint32_t kStopPollMs = 100;
constexpr std::uint32_t kListenSettleMs = 300;

// A service-manager handle given back through the port on every path.
class ServiceHandle {
  public:
    ServiceHandle(platform::Services& services, platform::Handle handle)
        : services_(services), handle_(handle) {}
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    ~ServiceHandle() {
        if (handle_ != 0) services_.Close(handle_);
    }
    platform::Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    platform::Services& services_;
    platform::Handle handle_;
};

bool IsInState(platform::Services& services, platform::Handle service, std::uint32_t wanted) {
    std::uint32_t state = 0;
    return services.QueryState(service, state) && state == wanted;
}

int StopAndWait(platform::Services& services, platform::System& system, platform::Handle service) {
    if (!services.Control(service, platform::kServiceControlStop)) return kRestartStopRefused;
    for (int poll = 0; poll < kStopPolls; ++poll) {
        if (IsInState(services, service, platform::service_state::kStopped)) return kRestartDone;
        system.Sleep(kStopPollMs);
    }
    return kRestartStopTimedOut;
}

}  // namespace

int RestartAudioService(platform::Services& services, platform::System& system) {
    ServiceHandle manager(services, services.OpenManager());
    if (!manager) return kRestartStartFailed;
    ServiceHandle service(services, services.Open(manager.get(), kAudioServiceName));
    if (!service) return kRestartStartFailed;
    int result = kRestartDone;
    if (IsInState(services, service.get(), platform::service_state::kRunning))
        result = StopAndWait(services, system, service.get());
    if (result == kRestartDone && !services.Start(service.get())) result = kRestartStartFailed;
    return result;
}

int ApplyListenToDevice(const platform::Platform& api, const DeviceState& state, bool on) {
    SetListenToDevice(api.registry, on ? 1 : 0, state.VendorId, state.ProductId);
    int result = RestartAudioService(api.services, api.system);
    api.system.Sleep(kListenSettleMs);
    return result;
}

}  // namespace panel::device
