// Service control manager port: the local manager, services opened by name, their state,
// control requests and start (OpenSCManagerW, OpenServiceW, QueryServiceStatusEx,
// ControlService, StartServiceW, CloseServiceHandle), and the services' registration
// (CreateServiceW, ChangeServiceConfigW, QueryServiceConfigW, DeleteService).
#pragma once

#include <cstdint>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// SERVICE_* states as QueryServiceStatusEx reports them.
namespace service_state {
inline constexpr std::uint32_t kStopped = 1;
inline constexpr std::uint32_t kStartPending = 2;
inline constexpr std::uint32_t kStopPending = 3;
inline constexpr std::uint32_t kRunning = 4;
inline constexpr std::uint32_t kContinuePending = 5;
inline constexpr std::uint32_t kPausePending = 6;
inline constexpr std::uint32_t kPaused = 7;
}  // namespace service_state

// SERVICE_CONTROL_STOP; codes 128..255 are defined by the service itself.
inline constexpr std::uint32_t kServiceControlStop = 1;

// SERVICE_KERNEL_DRIVER, SERVICE_WIN32_OWN_PROCESS.
namespace service_type {
inline constexpr std::uint32_t kKernelDriver = 0x1;
inline constexpr std::uint32_t kOwnProcess = 0x10;
}  // namespace service_type

// SERVICE_*_START.
namespace service_start {
inline constexpr std::uint32_t kAuto = 2;
inline constexpr std::uint32_t kDemand = 3;
inline constexpr std::uint32_t kDisabled = 4;
}  // namespace service_start

// Service errors (GetLastError values).
namespace service_err {
inline constexpr WinError kCallNotImplemented = 120;  // ERROR_CALL_NOT_IMPLEMENTED
inline constexpr WinError kServiceExists = 1073;      // ERROR_SERVICE_EXISTS
}  // namespace service_err

// What QUERY_SERVICE_CONFIGW and CreateServiceW carry of a service.
struct ServiceConfig {
    std::uint32_t type = service_type::kOwnProcess;
    std::uint32_t startType = service_start::kDemand;
    std::uint32_t errorControl = 1;  // SERVICE_ERROR_NORMAL
    std::wstring binaryPath;         // the command line the manager starts
    std::wstring displayName;
    bool operator==(const ServiceConfig&) const = default;
};

class Services {
  public:
    virtual ~Services() = default;

    // OpenSCManagerW(local machine, active database, SC_MANAGER_ALL_ACCESS); 0 when refused.
    [[nodiscard]] virtual Handle OpenManager() = 0;
    // OpenServiceW(manager, name, SERVICE_ALL_ACCESS); 0 when the service is not installed or
    // access is refused.
    [[nodiscard]] virtual Handle Open(Handle manager, const std::wstring& name) = 0;
    // QueryServiceStatusEx(SC_STATUS_PROCESS_INFO): the current state; false on failure.
    [[nodiscard]] virtual bool QueryState(Handle service, std::uint32_t& state) = 0;
    // ControlService(service, code); false when the service refuses the request.
    [[nodiscard]] virtual bool Control(Handle service, std::uint32_t code) = 0;
    // StartServiceW without arguments; false when refused (also when it already runs).
    [[nodiscard]] virtual bool Start(Handle service) = 0;
    // CloseServiceHandle, for managers and services alike.
    virtual bool Close(Handle handle) = 0;

    // Registration. An implementation without it (a test double) refuses every call with
    // kCallNotImplemented.
    //
    // CreateServiceW(manager, name, displayName, SERVICE_ALL_ACCESS, type, start, error
    // control, binary path, no group, tag, dependencies or account): the new service's handle,
    // or the error (kServiceExists when the name is taken).
    [[nodiscard]] virtual WinError Create(Handle manager, const std::wstring& name,
                                          const ServiceConfig& config, Handle& service) {
        (void)manager, (void)name, (void)config;
        service = 0;
        return service_err::kCallNotImplemented;
    }
    // ChangeServiceConfigW with every field of `config`; false when refused.
    [[nodiscard]] virtual bool ChangeConfig(Handle service, const ServiceConfig& config) {
        (void)service, (void)config;
        return false;
    }
    // QueryServiceConfigW; false on failure.
    [[nodiscard]] virtual bool QueryConfig(Handle service, ServiceConfig& config) {
        (void)service, (void)config;
        return false;
    }
    // DeleteService: the service is marked and goes once it is stopped and its last handle is
    // closed; false when refused (also when it is already marked).
    [[nodiscard]] virtual bool Delete(Handle service) {
        (void)service;
        return false;
    }
};

// A service manager or service, closed through the port (CloseServiceHandle).
using ServiceHandle = PortHandle<Services, &Services::Close>;

}  // namespace platform
