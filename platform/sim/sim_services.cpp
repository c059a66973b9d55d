#include "platform/sim/sim_services.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::sim {

namespace state = service_state;

SimService& SimServices::Install(const std::wstring& name, SimService service) {
    return services_[text::Upper(name)] = std::move(service);
}

SimService* SimServices::Find(const std::wstring& name) {
    auto it = services_.find(text::Upper(name));
    return it == services_.end() ? nullptr : &it->second;
}

Handle SimServices::OpenManager() {
    if (!elevated_) return 0;
    Handle manager = handles_.Open();
    managers_.push_back(manager);
    return manager;
}

Handle SimServices::Open(Handle manager, const std::wstring& name) {
    if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) return 0;
    if (!Find(name)) return 0;
    Handle service = handles_.Open();
    opened_[service] = text::Upper(name);
    return service;
}

SimService* SimServices::ServiceOf(Handle service) {
    auto it = opened_.find(service);
    return it == opened_.end() ? nullptr : Find(it->second);
}

void SimServices::Settle(SimService& service) {
    bool pending = service.state == state::kStopPending || service.state == state::kStartPending;
    if (!pending || clock_.TickCount() < service.settlesAt) return;
    service.state = service.state == state::kStopPending ? state::kStopped : state::kRunning;
}

namespace {

// The clock reading after `delay`, where kNever never comes.
std::uint32_t SettleTime(std::uint32_t now, std::uint32_t delay) {
    if (delay == SimService::kNever || delay > SimService::kNever - now) return SimService::kNever;
    return now + delay;
}

}  // namespace

bool SimServices::QueryState(Handle service, std::uint32_t& current) {
    SimService* s = ServiceOf(service);
    if (!s || s->queryFails) return false;
    Settle(*s);
    current = s->state;
    return true;
}

bool SimServices::Control(Handle service, std::uint32_t code) {
    SimService* s = ServiceOf(service);
    if (!s) return false;
    s->controls.push_back(code);
    Settle(*s);
    if (s->state != state::kRunning) return false;  // not active, or busy with a transition
    if (code != kServiceControlStop) return true;
    if (s->refusesStop) return false;
    s->state = state::kStopPending;
    s->settlesAt = SettleTime(clock_.TickCount(), s->stopDelayMs);
    Settle(*s);
    return true;
}

bool SimServices::Start(Handle service) {
    SimService* s = ServiceOf(service);
    if (!s) return false;
    Settle(*s);
    if (s->state != state::kStopped || s->refusesStart) return false;
    ++s->starts;
    s->state = state::kStartPending;
    s->settlesAt = SettleTime(clock_.TickCount(), s->startDelayMs);
    Settle(*s);
    return true;
}

bool SimServices::Close(Handle handle) {
    if (opened_.erase(handle) == 0) {
        auto it = std::find(managers_.begin(), managers_.end(), handle);
        if (it == managers_.end()) return false;
        managers_.erase(it);
    }
    return handles_.Close(handle);
}

}  // namespace platform::sim
