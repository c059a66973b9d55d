// Step 1: the extension driver's service key and file; the detach of an old driver from the
// matching devices and their restart (the shared device-filter functions; on 64-bit Windows
// the restart is handed to the 64-bit companion service program).
#include "foundation/debug_trace.h"
#include "foundation/device_filters.h"
#include "foundation/device_restart_handover.h"
#include "setup/install_steps.h"
#include "setup/steps/payloads.h"

namespace setup {

namespace {

constexpr const wchar_t* kServicesKey = L"SYSTEM\\CurrentControlSet\\Services\\";
constexpr std::uint32_t kErrorNormal = 1;
constexpr std::uint32_t kDemandStart = 3;
constexpr std::uint32_t kKernelDriver = 1;

}  // namespace

std::uint32_t InstallSteps::Install_FilterDriver() {
    foundation::TraceEnter(api_.system, L"TMainForm::Install_FilterDriver");
    if (WriteDriverServiceKey(kDriverName) != 0) return step_code::kDriverKeyNotWritten;
    host_.PostProgress(10);
    RedirectionOff redirection(api_.environment, data_.is64);
    const std::wstring path =
        data_.config.NativeSystemFolder + L"drivers\\" + kDriverName + L".sys";
    if (const std::uint32_t failed = StepResult(
            WritePayload(api_, data_.is64 ? payload::kDriver64 : payload::kDriver32, path),
            step_code::kDriverPayloadMissing, step_code::kDriverNotWritten))
        return failed;
    redirection.Restore();
    host_.PostProgress(20);
    return 0;
}

int InstallSteps::WriteDriverServiceKey(const std::wstring& name) {
    using platform::RegRoot;
    using platform::RegValue;
    using platform::RegView;
    const std::wstring key = kServicesKey + name;
    platform::Registry& registry = api_.registry;
    if (registry.CreateKey(RegRoot::LocalMachine, key, RegView::Default) != 0) return 1;
    // The values' results are not checked; the image path is stored with its terminating null.
    const std::pair<const wchar_t*, RegValue> values[] = {
        {L"ErrorControl", RegValue::Dword(kErrorNormal)},
        {L"Start", RegValue::Dword(kDemandStart)},
        {L"Type", RegValue::Dword(kKernelDriver)},
        {L"ImagePath",
         RegValue::String(L"System32\\DRIVERS\\" + name + L".sys", platform::regtype::kExpandSz)},
    };
    for (const auto& [valueName, value] : values)
        (void)registry.SetValue(RegRoot::LocalMachine, key, RegView::Default, valueName, value);
    (void)registry.Flush(RegRoot::LocalMachine, key, RegView::Default);
    return 0;
}

int InstallSteps::RemoveLowerFilter(const platform::Guid& classGuid,
                                    const std::wstring& referenceId,
                                    const foundation::CDeviceIdMgr& manager,
                                    const std::wstring& name) {
    return foundation::RemoveLowerFilter(api_.deviceList, classGuid, referenceId, manager, name);
}

int InstallSteps::RestartMatchingDevices(const platform::Guid& classGuid,
                                         const std::wstring& referenceId,
                                         const foundation::CDeviceIdMgr& manager) {
    // Windows refuses a 32-bit program (WOW64) the restart there; the 64-bit program restarts
    // the devices that the published group (the same as `manager`) matches.
    if (foundation::IsWow64(api_.environment))
        return foundation::RestartDevicesThroughService(api_, ports_.processes,
                                                        data_.config.NativeSystemFolder) ==
                       foundation::handover::kRestarted
                   ? 0
                   : 1;
    return foundation::RestartMatchingDevices(api_.deviceList, classGuid, referenceId, manager);
}

bool InstallSteps::RestartDevice(platform::Handle list, const platform::DeviceInfo& device) {
    return foundation::RestartDevice(api_.deviceList, list, device);
}

void InstallSteps::DetachFilterAndRestart(const platform::Guid& classGuid,
                                          const std::wstring& referenceId,
                                          const foundation::CDeviceIdMgr& manager,
                                          const std::wstring& name) {
    if (RemoveLowerFilter(classGuid, referenceId, manager, name) == 0)
        (void)RestartMatchingDevices(classGuid, referenceId, manager);
}

}  // namespace setup
