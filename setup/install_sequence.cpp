/*
 * Runs the install in a fixed order and reports through the host. First the running panel, the
 * service and the filter driver are let go, and if the driver's control device still opens, the
 * install stops with a warning. Steps 1 to 5 and step 8 are checked, and a nonzero result ends the
 * run with the warning text plus that step's code. Steps 6 and 7 are not checked. Run returns true
 * only when every checked step returns 0.
 */
#include "setup/install_sequence.h"

#include <array>

#include "foundation/debug_trace.h"
#include "foundation/panel_exit.h"

namespace setup {
namespace {

// Error text is cut to 255 characters before and after the code is added: a 250-character warning
// plus a 19-character code makes 269, so only the code's first 5 characters remain.
constexpr std::size_t kErrorBufferLimit = 255;  // a 256-character buffer
constexpr std::uint32_t kRestartDelayMs = 1000;
constexpr std::uint32_t kSuccessBeepHz = 500;
constexpr std::uint32_t kSuccessBeepMs = 100;

struct CheckedStep {
    int number;
    std::uint32_t (InstallSteps::*run)();
    const wchar_t* code;  // what the user sees when it fails
};

constexpr std::array<CheckedStep, 5> kFirstSteps = {{
    {1, &InstallSteps::Install_FilterDriver, L"(Code = 0x80000001)"},
    {2, &InstallSteps::Install_Service, L"(Code = 0x80000002)"},
    {3, &InstallSteps::Install_Application, L"(Code = 0x80000003)"},
    {4, &InstallSteps::Install_Uninstaller, L"(Code = 0x80000004)"},
    {5, &InstallSteps::Copy_SupportFiles, L"(Code = 0x80000005)"},
}};
constexpr CheckedStep kUpdateStep = {8, &InstallSteps::Install_KB3033929, L"(Code = 0x80000006)"};

}  // namespace

// True when opening the driver's control device gives a usable handle, which is held only for this
// check.
bool InstallSequence::DriverAnswers() {
    return static_cast<bool>(platform::ControlDeviceHandle(
        api_.controlDevices, api_.controlDevices.Open(kDriverControlDevice)));
}

bool InstallSequence::Run() {
    platform::System& system = api_.system;
    const SetupTexts& texts = data_.texts;
    foundation::TraceEnter(system, L"TMainForm::Install");

    if (!foundation::AskPanelToEnd(system, data_.config.APPFileName))
        foundation::TraceFailure(system, L"The control panel did not end");
    (void)steps_.ControlServiceByName(kServiceName, service_request::kStart);
    (void)steps_.ControlServiceByName(kServiceName, service_request::kRescan);
    (void)steps_.ControlServiceByName(kServiceName, service_request::kStop);
    steps_.DetachFilterAndRestart(kHidClassGuid, kReferenceId, data_.usbGroup, kDriverName);
    // The driver should no longer answer once its filter is detached; if it still does, nothing is
    // installed.
    if (DriverAnswers()) {
        host_.ShowInstallMessage(texts[SetupKey::LabelWarning1].text);
        return false;
    }
    // Progress goes from 1 here, after the driver check, to 100 once the last step succeeds.
    host_.PostProgress(1);

    std::wstring error = texts[SetupKey::LabelWarning2].text.substr(0, kErrorBufferLimit);
    auto failed = [&](const CheckedStep& step) {
        error = (error + step.code).substr(0, kErrorBufferLimit);
        host_.ShowInstallMessage(error);
    };
    for (const CheckedStep& step : kFirstSteps) {
        foundation::TraceInstallStep(system, step.number);
        if ((steps_.*step.run)() != 0) {
            failed(step);
            return false;
        }
    }

    foundation::TraceInstallStep(system, 6);
    (void)steps_.Copy_UserManual();

    foundation::TraceInstallStep(system, 7);
    system.Sleep(kRestartDelayMs);
    (void)steps_.RestartMatchingDevices(kHidClassGuid, kReferenceId, data_.usbGroup);
    // A present device whose driver does not answer after the restart only draws the third
    // warning, and the run goes on to step 8.
    if (foundation::FindPresentDevice(api_.deviceList, kHidClassGuid, kReferenceId, data_.usbGroup,
                                      nullptr, foundation::DeviceSearch::AllClasses) &&
        !DriverAnswers())
        host_.ShowInstallMessage(texts[SetupKey::LabelWarning3].text);

    foundation::TraceInstallStep(system, kUpdateStep.number);
    if ((steps_.*kUpdateStep.run)() != 0) {
        failed(kUpdateStep);
        return false;
    }

    host_.PostProgress(100);
    (void)system.Beep(kSuccessBeepHz, kSuccessBeepMs);
    return true;
}

}  // namespace setup
