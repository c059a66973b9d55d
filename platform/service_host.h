// Service host port: the running side of a Windows service (StartServiceCtrlDispatcherW,
// RegisterServiceCtrlHandlerExW, SetServiceStatus, device notifications to the service).
// The service's main runs inside Run and takes its requests one at a time from NextEvent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

namespace platform {

// What the service control manager (or Windows, for device arrivals) asked of the service.
struct ServiceEvent {
    enum Kind : std::uint8_t {
        kStop,           // SERVICE_CONTROL_STOP or SERVICE_CONTROL_SHUTDOWN
        kControl,        // a service-defined control code (128..255), in `code`
        kDeviceArrival,  // DBT_DEVICEARRIVAL of a device interface
    };
    Kind kind = kStop;
    std::uint32_t code = 0;
};

// The running service's view of the manager.
class ServiceControl {
  public:
    virtual ~ServiceControl() = default;
    // SetServiceStatus: SERVICE_RUNNING (accepting stop and shutdown) or SERVICE_STOPPED and
    // the states in between (platform::service_state values).
    virtual void ReportState(std::uint32_t state) = 0;
    // The next request; blocks until there is one.
    virtual ServiceEvent NextEvent() = 0;
};

class ServiceHost {
  public:
    virtual ~ServiceHost() = default;
    using ServiceMain = std::function<void(ServiceControl&)>;
    // Connects the process to the manager as the service `name` and runs `main` when the
    // manager starts it; returns when the service has stopped. Device-interface arrivals of
    // every class are delivered as events while it runs. The error when the process was not
    // started by the manager (ERROR_FAILED_SERVICE_CONTROLLER_CONNECT) or the connection fails.
    [[nodiscard]] virtual WinError Run(const std::wstring& name, const ServiceMain& main) = 0;
};

}  // namespace platform
