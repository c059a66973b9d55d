/*
 * Wraps the service control manager: open the manager, then open or create a service through it,
 * query, control, start, reconfigure or delete that service, and close each handle with Close.
 * Open and Create ask for full access to the service. Failures come back as false, except from
 * Create, which returns the system error code.
 */
#include "platform/win32/win32_services.h"

#include <windows.h>

#include <vector>

#include "platform/win32/native.h"

namespace platform::win32 {
Handle Win32Services::OpenManager() {
    return ToHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

Handle Win32Services::Open(Handle manager, const std::wstring& name) {
    return ToHandle(OpenServiceW(Native<SC_HANDLE>(manager), name.c_str(), SERVICE_ALL_ACCESS));
}

bool Win32Services::QueryState(Handle service, std::uint32_t& state) {
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    // Only the current state is taken from the process status record; on failure state is left
    // untouched.
    if (!QueryServiceStatusEx(Native<SC_HANDLE>(service), SC_STATUS_PROCESS_INFO,
                              reinterpret_cast<BYTE*>(&status), sizeof status, &needed))
        return false;
    state = status.dwCurrentState;
    return true;
}

bool Win32Services::Control(Handle service, std::uint32_t code) {
    SERVICE_STATUS status{};
    return ControlService(Native<SC_HANDLE>(service), code, &status) != FALSE;
}

bool Win32Services::Start(Handle service) {
    return StartServiceW(Native<SC_HANDLE>(service), 0, nullptr) != FALSE;
}

bool Win32Services::Close(Handle handle) {
    return CloseServiceHandle(Native<SC_HANDLE>(handle)) != FALSE;
}

WinError Win32Services::Create(Handle manager, const std::wstring& name,
                               const ServiceConfig& config, Handle& service) {
    // The nulls give no load-order group, tag, dependencies or account, so the service runs as
    // LocalSystem with no password. service is assigned before the result is checked.
    SC_HANDLE created =
        CreateServiceW(Native<SC_HANDLE>(manager), name.c_str(), config.displayName.c_str(),
                       SERVICE_ALL_ACCESS, config.type, config.startType, config.errorControl,
                       config.binaryPath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    service = ToHandle(created);
    return created != nullptr ? ERROR_SUCCESS : GetLastError();
}

bool Win32Services::ChangeConfig(Handle service, const ServiceConfig& config) {
    // The null arguments leave load order, tag, dependencies, account and password as they were;
    // only type, start type, error control, path and display name change.
    return ChangeServiceConfigW(Native<SC_HANDLE>(service), config.type, config.startType,
                                config.errorControl, config.binaryPath.c_str(), nullptr, nullptr,
                                nullptr, nullptr, nullptr, config.displayName.c_str()) != FALSE;
}

bool Win32Services::QueryConfig(Handle service, ServiceConfig& config) {
    DWORD needed = 0;
    // The size comes from two calls: this first one, given no buffer, fails but reports the size
    // needed, and a zero size means the service could not be queried.
    QueryServiceConfigW(Native<SC_HANDLE>(service), nullptr, 0, &needed);
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed);
    auto* record = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (!QueryServiceConfigW(Native<SC_HANDLE>(service), record, needed, &needed)) return false;
    config.type = record->dwServiceType;
    config.startType = record->dwStartType;
    config.errorControl = record->dwErrorControl;
    config.binaryPath = record->lpBinaryPathName ? record->lpBinaryPathName : L"";
    config.displayName = record->lpDisplayName ? record->lpDisplayName : L"";
    return true;
}

bool Win32Services::Delete(Handle service) {
    return DeleteService(Native<SC_HANDLE>(service)) != FALSE;
}

}  // namespace platform::win32
