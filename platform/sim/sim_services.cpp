/*
 * Keeps services in a map keyed by upper-cased name and hands out handles from SimHandles,
 * remembering which handles are managers and which map to a service. State changes are lazy: a
 * start or stop sets a pending state and a settle time, and Settle moves it to running or stopped
 * only when a later call sees the clock has reached that time. Delete only marks a service; it
 * leaves the map when a Close finds it stopped with no handle left open. Open and Create need a
 * handle from OpenManager, which returns 0 when not elevated.
 */
#include "platform/sim/sim_services.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::sim {

namespace state = service_state;

SimService& SimServices::Install(const std::wstring& name, SimService service) {
    // Installing under an existing name replaces that service, including its state and recorded
    // controls.
    return services_[text::Upper(name)] = std::move(service);
}

SimService* SimServices::Find(const std::wstring& name) {
    auto it = services_.find(text::Upper(name));
    return it == services_.end() ? nullptr : &it->second;
}

std::vector<std::wstring> SimServices::Names() const {
    std::vector<std::wstring> names;
    for (const auto& entry : services_)
        names.push_back(entry.first);
    return names;
}

Handle SimServices::OpenManager() {
    if (!elevated_) return 0;
    Handle manager = handles_.Open();
    managers_.push_back(manager);
    return manager;
}

Handle SimServices::Open(Handle manager, const std::wstring& name) {
    if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) return 0;
    SimService* found = Find(name);
    // A service marked for deletion can no longer be opened, though handles already open still
    // reach it.
    if (!found || found->markedForDeletion) return 0;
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
    // A stop issued at tick 1000 with stopDelayMs 500 still reads stop-pending at 1499 and stopped
    // at 1500.
    if (!pending || clock_.TickCount() < service.settlesAt) return;
    service.state = service.state == state::kStopPending ? state::kStopped : state::kRunning;
}

namespace {

// The clock reading after `delay`, where kNever never comes.
std::uint32_t SettleTime(std::uint32_t now, std::uint32_t delay) {
    // Clamping keeps now + delay from wrapping: now 0xFFFFFF00 with delay 0x200 gives kNever
    // instead of 0x100, a reading already passed.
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
    // Every control is recorded before any check, so tests also see requests that were refused.
    s->controls.push_back(code);
    Settle(*s);
    if (s->state != state::kRunning) return false;  // not active, or busy with a transition
    if (code != kServiceControlStop) return true;
    if (s->refusesStop) return false;
    s->state = state::kStopPending;
    s->settlesAt = SettleTime(clock_.TickCount(), s->stopDelayMs);
    // Settling again at once makes a zero stopDelayMs leave the service stopped before Control
    // returns.
    Settle(*s);
    return true;
}

bool SimServices::Start(Handle service) {
    SimService* s = ServiceOf(service);
    if (!s) return false;
    Settle(*s);
    // A running or pending service refuses a start, and only an accepted start is counted.
    if (s->state != state::kStopped || s->refusesStart) return false;
    ++s->starts;
    s->state = state::kStartPending;
    s->settlesAt = SettleTime(clock_.TickCount(), s->startDelayMs);
    Settle(*s);
    return true;
}

bool SimServices::Close(Handle handle) {
    auto service = opened_.find(handle);
    if (service != opened_.end()) {
        std::wstring key = service->second;
        opened_.erase(service);
        // Closing the last handle of a service marked for deletion may remove it at this point.
        RemoveIfDeleted(key);
    } else {
        auto it = std::find(managers_.begin(), managers_.end(), handle);
        if (it == managers_.end()) return false;
        managers_.erase(it);
    }
    // Both kinds of handle are also released in SimHandles, whose result becomes the return value.
    return handles_.Close(handle);
}

void SimServices::RemoveIfDeleted(const std::wstring& key) {
    auto it = services_.find(key);
    if (it == services_.end() || !it->second.markedForDeletion) return;
    Settle(it->second);
    // A marked service that is still running or pending stays until a later close finds it
    // stopped.
    if (it->second.state != state::kStopped) return;
    for (const auto& entry : opened_)
        if (entry.second == key) return;
    services_.erase(it);
}

WinError SimServices::Create(Handle manager, const std::wstring& name, const ServiceConfig& config,
                             Handle& service) {
    service = 0;
    if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end())
        return err::kInvalidHandle;
    if (name.empty() || config.binaryPath.empty()) return err::kInvalidParameter;
    // Names clash regardless of case, so "Svc" already exists when "SVC" is installed.
    if (Find(name)) return service_err::kServiceExists;
    SimService created;
    created.config = config;
    // The new service starts stopped, with default behaviour and the given config, and is returned
    // already opened.
    Install(name, std::move(created));
    service = handles_.Open();
    opened_[service] = text::Upper(name);
    return err::kSuccess;
}

bool SimServices::ChangeConfig(Handle service, const ServiceConfig& config) {
    SimService* s = ServiceOf(service);
    // A marked service refuses config changes but still answers QueryConfig.
    if (!s || s->markedForDeletion) return false;
    s->config = config;
    return true;
}

bool SimServices::QueryConfig(Handle service, ServiceConfig& config) {
    SimService* s = ServiceOf(service);
    if (!s) return false;
    config = s->config;
    return true;
}

bool SimServices::Delete(Handle service) {
    SimService* s = ServiceOf(service);
    // Marking a service a second time fails.
    if (!s || s->markedForDeletion || s->refusesDelete) return false;
    s->markedForDeletion = true;
    return true;
}

}  // namespace platform::sim
