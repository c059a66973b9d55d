/*
 * Run hands the service main this host as its control; NextEvent pops queued requests, running
 * each one's before callback first, and returns a stop once empty.
 */
#include "platform/sim/sim_service_host.h"

namespace platform::sim {

WinError SimServiceHost::Run(const std::wstring& name, const ServiceMain& main) {
    if (connectError_ != err::kSuccess) return connectError_;
    name_ = name;
    main(*this);
    return err::kSuccess;
}

ServiceEvent SimServiceHost::NextEvent() {
    ++taken_;
    if (events_.empty()) return ServiceEvent{ServiceEvent::kStop, 0};
    Queued next = std::move(events_.front());
    events_.pop_front();
    if (next.before) next.before();
    return next.event;
}

}  // namespace platform::sim
