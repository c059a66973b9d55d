// The install sequence: the worker's routine, the sequence itself, the wizard's handling of the
// worker's messages, and the Finish button.
#include <array>

#include "foundation/debug_trace.h"
#include "foundation/panel_exit.h"
#include "setup/background_form.h"
#include "setup/setup_form.h"

namespace setup {
namespace {

constexpr std::size_t kErrorBufferLimit = 255;  // a 256-character buffer
constexpr std::uint32_t kWorkerEndDelayMs = 500;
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

void TMainForm::NextBitBtnClick(ui::TComponent&) {
    if (Notebook->PageIndex() != 0) return;
    Notebook->SetPageIndex(1);
    BackBitBtn->SetEnabled(false);
    NextBitBtn->SetEnabled(false);
    StartWorker();
}

void TMainForm::StartWorker() {
    workerTarget_ = Handle();
    workerRunning_ = true;
    if (options_.inlineWorker) {
        (void)InstallWorker(*this);
        return;
    }
    worker_ = std::thread([this] { (void)InstallWorker(*this); });
}

std::uint32_t TMainForm::InstallWorker(TMainForm& form) {
    form.Install();
    form.api_.system.Sleep(kWorkerEndDelayMs);
    (void)form.GetBackend().PostWindowMessage(form.workerTarget_, WM_SETUP_FINISHED, 0, 0);
    return 0;
}

void TMainForm::PostProgress(int percent) {
    (void)GetBackend().PostWindowMessage(workerTarget_, WM_SETUP_PROGRESS,
                                         static_cast<std::uintptr_t>(percent), 0);
}

void TMainForm::ShowInstallMessage(const std::wstring& text) {
    (void)GetBackend().ShowMessageBox(this, text, kInstallCaption, ui::mb::kOk);
}

bool TMainForm::DriverAnswers() {
    return static_cast<bool>(platform::ControlDeviceHandle(
        api_.controlDevices, api_.controlDevices.Open(kDriverControlDevice)));
}

void TMainForm::Install() {
    platform::System& system = api_.system;
    InstallSteps& steps = *steps_;
    const SetupTexts& texts = data_.texts;
    foundation::TraceEnter(system, L"TMainForm::Install");

    // Clear the way: a running control panel exits (and is waited for, so that its program
    // file can be replaced), the companion service is cycled, an old extension driver is
    // detached from the devices.
    if (!foundation::AskPanelToEnd(system, data_.config.APPFileName))
        foundation::TraceFailure(system, L"The control panel did not end");
    (void)steps.ControlServiceByName(kServiceName, service_request::kStart);
    (void)steps.ControlServiceByName(kServiceName, service_request::kRescan);
    (void)steps.ControlServiceByName(kServiceName, service_request::kStop);
    steps.DetachFilterAndRestart(kHidClassGuid, kReferenceId, data_.usbGroup, kDriverName);
    if (DriverAnswers()) {
        ShowInstallMessage(texts[SetupKey::LabelWarning1].text);
        return;
    }
    PostProgress(1);

    std::wstring error = texts[SetupKey::LabelWarning2].text.substr(0, kErrorBufferLimit);
    auto failed = [&](const CheckedStep& step) {
        error = (error + step.code).substr(0, kErrorBufferLimit);
        ShowInstallMessage(error);
    };
    for (const CheckedStep& step : kFirstSteps) {
        foundation::TraceInstallStep(system, step.number);
        if ((steps.*step.run)() != 0) {
            failed(step);
            return;
        }
    }

    foundation::TraceInstallStep(system, 6);
    (void)steps.Copy_UserManual();

    foundation::TraceInstallStep(system, 7);
    system.Sleep(kRestartDelayMs);
    (void)steps.RestartMatchingDevices(kHidClassGuid, kReferenceId, data_.usbGroup);
    if (foundation::FindPresentDevice(api_.deviceList, kHidClassGuid, kReferenceId, data_.usbGroup,
                                      nullptr, foundation::DeviceSearch::AllClasses) &&
        !DriverAnswers())
        ShowInstallMessage(texts[SetupKey::LabelWarning3].text);

    foundation::TraceInstallStep(system, kUpdateStep.number);
    if ((steps.*kUpdateStep.run)() != 0) {
        failed(kUpdateStep);
        return;
    }

    installSucceeded_ = true;
    PostProgress(100);
    (void)system.Beep(kSuccessBeepHz, kSuccessBeepMs);
}

void TMainForm::Dispatch(ui::Message& message) {
    switch (message.message) {
        case WM_SETUP_PROGRESS:
            SetupProgress(message);
            return;
        case WM_SETUP_FINISHED:
            SetupFinished(message);
            return;
        default:
            ui::TForm::Dispatch(message);
            return;
    }
}

void TMainForm::SetupProgress(ui::Message& message) {
    ProgressBar->SetPosition(static_cast<int>(message.wParam));
    App().ProcessMessages();
    DefaultHandler(message);
}

void TMainForm::SetupFinished(ui::Message& message) {
    if (worker_.joinable()) worker_.join();  // it has posted its last message
    workerRunning_ = false;
    if (closeDeferred_) {
        DefaultHandler(message);
        Close();
        return;
    }
    Notebook->SetPageIndex(2);
    if (InstallSucceeded()) RebootRadioButton->SetChecked(true);
    BackBitBtn->SetEnabled(false);
    NextBitBtn->SetEnabled(false);
    CancelBitBtn->SetEnabled(false);
    FinishBitBtn->SetEnabled(true);
    NextBitBtn->SetVisible(false);
    CancelBitBtn->SetVisible(false);
    SetSystemMenu(true);  // the Close item stays offered
    DefaultHandler(message);
}

void TMainForm::FinishBitBtnClick(ui::TComponent&) {
    if (RebootRadioButton->Checked()) {
        const platform::Handle token = session_.OpenOwnToken();
        if (token != 0) {
            if (const auto luid = session_.LookupPrivilege(platform::kShutdownPrivilege))
                (void)session_.EnablePrivilege(token, *luid);
            (void)session_.CloseToken(token);
        }
        (void)session_.RequestSessionEnd(platform::exit_windows::kReboot, 0);
    } else {
        const std::wstring panel = data_.config.InstallFolder + data_.config.APPFileName + L".exe";
        platform::ShellExecuteRequest request;
        request.mask = platform::shell_mask::kNoCloseProcess | platform::shell_mask::kFlagNoUi;
        request.file = panel;
        request.parameters = panel;
        request.show = 0;
        if (const auto process = session_.ExecuteShell(request); process && *process != 0)
            (void)session_.CloseProcess(*process);
    }
    (void)Post(ui::msg::kClose, 0, 0);
}

}  // namespace setup
