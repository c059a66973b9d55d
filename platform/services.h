// Service control manager port: the local manager, services opened by name, their state,
// control requests and start (OpenSCManagerW, OpenServiceW, QueryServiceStatusEx,
// ControlService, StartServiceW, CloseServiceHandle).
#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace platform
