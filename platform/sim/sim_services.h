// Simulated service control manager: installed services by name (any case) with a state that
// moves on the machine's virtual clock, so a stop or start takes as long as a test says.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_system.h"

namespace platform::sim {

struct SimService {
    static constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t state = service_state::kStopped;
    // Behaviour: refusals, and how long a stop or start stays pending (kNever: for ever).
    bool refusesStop = false;
    bool refusesStart = false;
    bool queryFails = false;
    std::uint32_t stopDelayMs = 0;
    std::uint32_t startDelayMs = 0;

    // What the service received.
    std::vector<std::uint32_t> controls;  // every control request, accepted or not
    unsigned starts = 0;                  // start requests that were accepted

    // A pending stop or start settles at this clock reading.
    std::uint32_t settlesAt = 0;

    // Registration: what CreateServiceW or ChangeServiceConfigW stored; DeleteService marks it.
    ServiceConfig config;
    bool markedForDeletion = false;
    bool refusesDelete = false;
};

class SimServices final : public Services {
  public:
    SimServices(SimHandles& handles, SimSystem& clock) : handles_(handles), clock_(clock) {}

    Handle OpenManager() override;
    Handle Open(Handle manager, const std::wstring& name) override;
    bool QueryState(Handle service, std::uint32_t& state) override;
    bool Control(Handle service, std::uint32_t code) override;
    bool Start(Handle service) override;
    bool Close(Handle handle) override;
    WinError Create(Handle manager, const std::wstring& name, const ServiceConfig& config,
                    Handle& service) override;
    bool ChangeConfig(Handle service, const ServiceConfig& config) override;
    bool QueryConfig(Handle service, ServiceConfig& config) override;
    bool Delete(Handle service) override;

    // Set-up and inspection by tests.
    SimService& Install(const std::wstring& name, SimService service = {});
    // Null when no service of that name is installed.
    SimService* Find(const std::wstring& name);
    // Names (upper-cased) of the installed services.
    std::vector<std::wstring> Names() const;
    // Without administrator rights the manager does not open with full access.
    void SetElevated(bool elevated) { elevated_ = elevated; }

  private:
    SimService* ServiceOf(Handle service);
    void Settle(SimService& service);
    // A service marked for deletion goes once it is stopped and no handle of it is open.
    void RemoveIfDeleted(const std::wstring& key);

    SimHandles& handles_;
    SimSystem& clock_;
    bool elevated_ = true;
    std::map<std::wstring, SimService> services_;  // upper-cased name -> service
    std::vector<Handle> managers_;
    std::map<Handle, std::wstring> opened_;  // service handle -> upper-cased name
};

}  // namespace platform::sim
