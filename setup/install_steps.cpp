// The install steps are not written yet: every one answers "not built yet", so a sequence
// that reaches them stops at step 1 with its failure message instead of reporting success.
#include "setup/install_steps.h"

#include "foundation/debug_trace.h"

namespace setup {

// Writes a failure trace naming "TMainForm::" plus `method`, so the trace shows which entry was
// reached; each entry below calls it first and then gives its own answer.
void InstallSteps::NotBuilt(const wchar_t* method) {
    foundation::TraceFailure(api_.system,
                             std::wstring(L"TMainForm::") + method + L" not built yet");
}

// Step 1 answers not_built::kStep. The sequence reads a step's answer as 0 or that step's failure
// code, so the first numbered step is where a run ends.
std::uint32_t InstallSteps::Install_FilterDriver() {
    NotBuilt(L"Install_FilterDriver");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Install_Service() {
    NotBuilt(L"Install_Service");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Install_Application() {
    NotBuilt(L"Install_Application");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Install_Uninstaller() {
    NotBuilt(L"Install_Uninstaller");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Copy_SupportFiles() {
    NotBuilt(L"Copy_SupportFiles");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Copy_UserManual() {
    NotBuilt(L"Copy_UserManual");
    return not_built::kStep;
}

std::uint32_t InstallSteps::Install_KB3033929() {
    NotBuilt(L"Install_KB3033929");
    return not_built::kStep;
}

// This entry has no result, so the trace is its only sign; the step that calls it cannot see it.
void InstallSteps::Copy_KB3033929() {
    NotBuilt(L"Copy_KB3033929");
}

// Helpers that answer an int give not_built::kHelper rather than kStep. DetachFilterAndRestart
// restarts devices only when RemoveLowerFilter answers 0.
int InstallSteps::ControlServiceByName(const std::wstring&, std::uint32_t) {
    NotBuilt(L"ControlServiceByName");
    return not_built::kHelper;
}

void InstallSteps::DetachFilterAndRestart(const platform::Guid&, const std::wstring&,
                                          const foundation::CDeviceIdMgr&, const std::wstring&) {
    NotBuilt(L"DetachFilterAndRestart");
}

int InstallSteps::RestartMatchingDevices(const platform::Guid&, const std::wstring&,
                                         const foundation::CDeviceIdMgr&) {
    NotBuilt(L"RestartMatchingDevices");
    return not_built::kHelper;
}

int InstallSteps::WriteDriverServiceKey(const std::wstring&) {
    NotBuilt(L"WriteDriverServiceKey");
    return not_built::kHelper;
}

int InstallSteps::RemoveLowerFilter(const platform::Guid&, const std::wstring&,
                                    const foundation::CDeviceIdMgr&, const std::wstring&) {
    NotBuilt(L"RemoveLowerFilter");
    return not_built::kHelper;
}

// Helpers that answer a bool give false, so a caller sees a restart or a copy as not done and the
// update as not installed.
bool InstallSteps::RestartDevice(platform::Handle, const platform::DeviceInfo&) {
    NotBuilt(L"RestartDevice");
    return false;
}

bool InstallSteps::CopyFolderTree(const std::wstring&, const std::wstring&) {
    NotBuilt(L"CopyFolderTree");
    return false;
}

bool InstallSteps::IsWindowsUpdateInstalled(const std::wstring&) {
    NotBuilt(L"IsWindowsUpdateInstalled");
    return false;
}

int InstallSteps::RunShellAndWait(const std::wstring&, int) {
    NotBuilt(L"RunShellAndWait");
    return not_built::kHelper;
}

int InstallSteps::WriteRunKey(const std::wstring&, const std::wstring&) {
    NotBuilt(L"WriteRunKey");
    return not_built::kHelper;
}

// The record is not read; the answer is false, like the other bool helpers.
bool InstallSteps::WriteUninstallKey(const UninstallRecord&) {
    NotBuilt(L"WriteUninstallKey");
    return false;
}

}  // namespace setup
