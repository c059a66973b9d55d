/*
 * Runs the install sequence for the wizard and reports back by posting window messages to the
 * wizard's handle. Start records that handle, then runs the sequence either on the calling thread
 * or on a new std::thread. Run stores the result in an atomic, pauses, and posts
 * WM_SETUP_FINISHED. Finished and the destructor both join the thread.
 */
#include "setup/install_worker.h"

#include "setup/install_sequence.h"

namespace setup {
namespace {

// Pause in milliseconds between the end of the sequence and WM_SETUP_FINISHED.
constexpr std::uint32_t kWorkerEndDelayMs = 500;

}  // namespace

InstallWorker::InstallWorker(platform::Platform& api, InstallerPorts ports, const WizardData& data,
                             ui::TForm& wizard, const SetupOptions& options)
    : api_(api), data_(data), wizard_(wizard), inline_(options.inlineWorker) {
    // The worker passes itself as the steps' host, so steps report through its PostProgress and
    // ShowInstallMessage.
    InstallHost& host = *this;
    if (options.steps) {
        steps_ = options.steps(api_, ports, data_, host);
    } else {
        steps_ = std::make_unique<InstallSteps>(api_, ports, data_, host);
    }
}

InstallWorker::~InstallWorker() {
    if (thread_.joinable()) thread_.join();
}

void InstallWorker::Start() {
    // The handle is read on the calling thread before the work begins; the worker thread only
    // posts to this stored value.
    target_ = wizard_.Handle();
    // Set before the thread starts, so Running() is already true when Start returns.
    running_ = true;
    if (inline_) {
        Run();
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

void InstallWorker::Run() {
    InstallHost& host = *this;
    succeeded_ = InstallSequence(api_, data_, *steps_, host).Run();
    api_.system.Sleep(kWorkerEndDelayMs);
    (void)wizard_.GetBackend().PostWindowMessage(target_, WM_SETUP_FINISHED, 0, 0);
}

// The thread has already posted its last message, so this join waits only for Run to return.
void InstallWorker::Finished() {
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

void InstallWorker::PostProgress(int percent) {
    (void)wizard_.GetBackend().PostWindowMessage(target_, WM_SETUP_PROGRESS,
                                                 static_cast<std::uintptr_t>(percent), 0);
}

void InstallWorker::ShowInstallMessage(const std::wstring& text) {
    (void)wizard_.GetBackend().ShowMessageBox(&wizard_, text, kInstallCaption, ui::mb::kOk);
}

}  // namespace setup
