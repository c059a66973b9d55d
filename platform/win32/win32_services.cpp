#include "platform/win32/win32_services.h"

#include <windows.h>

namespace platform::win32 {
namespace {

SC_HANDLE ToSc(Handle handle) {
    return reinterpret_cast<SC_HANDLE>(handle);
}
Handle FromSc(SC_HANDLE handle) {
    return reinterpret_cast<Handle>(handle);
}

}  // namespace

Handle Win32Services::OpenManager() {
    return FromSc(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

Handle Win32Services::Open(Handle manager, const std::wstring& name) {
    return FromSc(OpenServiceW(ToSc(manager), name.c_str(), SERVICE_ALL_ACCESS));
}

bool Win32Services::QueryState(Handle service, std::uint32_t& state) {
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!QueryServiceStatusEx(ToSc(service), SC_STATUS_PROCESS_INFO,
                              reinterpret_cast<BYTE*>(&status), sizeof status, &needed))
        return false;
    state = status.dwCurrentState;
    return true;
}

bool Win32Services::Control(Handle service, std::uint32_t code) {
    SERVICE_STATUS status{};
    return ControlService(ToSc(service), code, &status) != FALSE;
}

bool Win32Services::Start(Handle service) {
    return StartServiceW(ToSc(service), 0, nullptr) != FALSE;
}

bool Win32Services::Close(Handle handle) {
    return CloseServiceHandle(ToSc(handle)) != FALSE;
}

}  // namespace platform::win32
