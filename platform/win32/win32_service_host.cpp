/*
 * Runs the process as one service under the service control dispatcher and turns control requests
 * into a queue of events. Run publishes a stack-held HostedService in gService and blocks in the
 * dispatcher. The dispatcher's thread enters ServiceMain, which registers the handler, reports
 * start-pending, subscribes to device-interface notifications and runs the caller's main. The
 * handler pushes events under the mutex from its own thread, and main pulls them with NextEvent
 * and reports its state through ReportState.
 */
#include "platform/win32/win32_service_host.h"

#include <windows.h>

#include <dbt.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/services.h"

namespace platform::win32 {
namespace {

// One service per process: the dispatcher's callbacks find it here.
class HostedService final : public ServiceControl {
  public:
    HostedService(const std::wstring& name, const ServiceHost::ServiceMain& main)
        : name_(name), main_(main) {}

    void ServiceMain() {
        status_ = RegisterServiceCtrlHandlerExW(name_.c_str(), &HostedService::Handler, this);
        if (status_ == nullptr) return;
        ReportState(service_state::kStartPending);
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        notification_ = RegisterDeviceNotificationW(
            status_, &filter, DEVICE_NOTIFY_SERVICE_HANDLE | DEVICE_NOTIFY_ALL_INTERFACE_CLASSES);
        main_(*this);
    }

    // Only the running state accepts stop and shutdown. Pending states carry a rising check point
    // with a 10-second hint, and the counter never resets: two start-pending reports and then one
    // stop-pending send 1, 2 and 3, while other states send 0.
    void ReportState(std::uint32_t state) override {
        if (state == service_state::kStopped && notification_ != nullptr) {
            UnregisterDeviceNotification(notification_);
            notification_ = nullptr;
        }
        SERVICE_STATUS status{};
        status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
        status.dwCurrentState = state;
        status.dwControlsAccepted =
            state == service_state::kRunning ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
        bool pending =
            state == service_state::kStartPending || state == service_state::kStopPending;
        status.dwCheckPoint = pending ? ++checkPoint_ : 0;
        status.dwWaitHint = pending ? 10000 : 0;
        SetServiceStatus(status_, &status);
    }

    ServiceEvent NextEvent() override {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !events_.empty(); });
        ServiceEvent next = events_.front();
        events_.pop_front();
        return next;
    }

  private:
    void Push(ServiceEvent event) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(event);
        }
        ready_.notify_one();
    }

    // Codes 128 to 255, the range left to user-defined controls, are queued with their number. Of
    // device events only arrivals are queued, and any other control is answered as not
    // implemented.
    static DWORD WINAPI Handler(DWORD control, DWORD eventType, LPVOID, LPVOID context) {
        auto* self = static_cast<HostedService*>(context);
        switch (control) {
            case SERVICE_CONTROL_STOP:
            case SERVICE_CONTROL_SHUTDOWN:
                self->Push({ServiceEvent::kStop, 0});
                return NO_ERROR;
            case SERVICE_CONTROL_INTERROGATE:
                return NO_ERROR;
            case SERVICE_CONTROL_DEVICEEVENT:
                if (eventType == DBT_DEVICEARRIVAL) self->Push({ServiceEvent::kDeviceArrival, 0});
                return NO_ERROR;
            default:
                if (control >= 128 && control <= 255) {
                    self->Push({ServiceEvent::kControl, control});
                    return NO_ERROR;
                }
                return ERROR_CALL_NOT_IMPLEMENTED;
        }
    }

    std::wstring name_;
    const ServiceHost::ServiceMain& main_;
    SERVICE_STATUS_HANDLE status_ = nullptr;
    HDEVNOTIFY notification_ = nullptr;
    DWORD checkPoint_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<ServiceEvent> events_;
};

// Set only while Run is inside the dispatcher; the dispatcher's entry point takes no context, so
// it finds the service here.
HostedService* gService = nullptr;

void WINAPI DispatchedMain(DWORD, LPWSTR*) {
    if (gService != nullptr) gService->ServiceMain();
}

}  // namespace

// The name is copied because the table entry takes a writable string. The dispatcher returns once
// the service has stopped, or at once with an error code.
WinError Win32ServiceHost::Run(const std::wstring& name, const ServiceMain& main) {
    HostedService service(name, main);
    gService = &service;
    std::wstring table_name = name;
    SERVICE_TABLE_ENTRYW table[] = {{table_name.data(), &DispatchedMain}, {nullptr, nullptr}};
    WinError result = StartServiceCtrlDispatcherW(table) ? ERROR_SUCCESS : GetLastError();
    gService = nullptr;
    return result;
}

}  // namespace platform::win32
