// Simulated service host: a test queues the requests the manager would send, Run plays them to
// the service's main and records the states it reported. A main that asks for more than was
// queued gets a stop.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/service_host.h"

namespace platform::sim {

class SimServiceHost final : public ServiceHost, private ServiceControl {
  public:
    WinError Run(const std::wstring& name, const ServiceMain& main) override;

    // Set-up: the manager does not start this process (as when a user starts the program).
    void SetNotStartedByManager(WinError error) { connectError_ = error; }
    // Requests, in order, for the next Run; `before` runs just before the service takes the
    // request (a device plugged in, for example).
    void Queue(ServiceEvent event, std::function<void()> before = {}) {
        events_.push_back({event, std::move(before)});
    }

    // What the service did.
    const std::vector<std::uint32_t>& reportedStates() const { return states_; }
    const std::wstring& name() const { return name_; }
    // Events the service took (the stop added for an empty queue included).
    unsigned eventsTaken() const { return taken_; }

  private:
    void ReportState(std::uint32_t state) override { states_.push_back(state); }
    ServiceEvent NextEvent() override;

    WinError connectError_ = err::kSuccess;
    struct Queued {
        ServiceEvent event;
        std::function<void()> before;
    };
    std::deque<Queued> events_;
    std::vector<std::uint32_t> states_;
    std::wstring name_;
    unsigned taken_ = 0;
};

}  // namespace platform::sim
