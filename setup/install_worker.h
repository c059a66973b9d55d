// The install sequence on a worker thread, or inline for tests on the simulated machine,
// which is not thread-safe. The worker reports to the wizard window with messages (progress,
// then finished) and shows its message boxes owned by the wizard; the steps it runs are the
// installer's own or those the options make.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "setup/install_steps.h"
#include "setup/wizard_data.h"
#include "ui/ui.h"

namespace setup {

// The worker's messages to the wizard window.
inline constexpr std::uint32_t WM_SETUP_PROGRESS = 0x420;  // wParam: percent
inline constexpr std::uint32_t WM_SETUP_FINISHED = 0x421;

using StepsFactory = std::function<std::unique_ptr<InstallSteps>(
    platform::Platform& api, InstallerPorts ports, const WizardData& data, InstallHost& host)>;

struct SetupOptions {
    // The install steps; none: the installer's own.
    StepsFactory steps;
    // Runs the worker routine on the calling thread (tests on the simulated machine, which is
    // not thread-safe).
    bool inlineWorker = false;
};

class InstallWorker final : private InstallHost {
  public:
    InstallWorker(platform::Platform& api, InstallerPorts ports, const WizardData& data,
                  ui::TForm& wizard, const SetupOptions& options);
    ~InstallWorker() override;
    InstallWorker(const InstallWorker&) = delete;
    InstallWorker& operator=(const InstallWorker&) = delete;

    // Runs the sequence; WM_SETUP_FINISHED follows it.
    void Start();
    // WM_SETUP_FINISHED has arrived: the worker has posted its last message.
    void Finished();
    bool Running() const { return running_.load(); }
    bool Succeeded() const { return succeeded_.load(); }

  private:
    void Run();
    void ShowInstallMessage(const std::wstring& text) override;
    void PostProgress(int percent) override;

    platform::Platform& api_;
    const WizardData& data_;
    ui::TForm& wizard_;
    bool inline_;
    std::unique_ptr<InstallSteps> steps_;
    std::atomic<bool> succeeded_{false};
    std::atomic<bool> running_{false};
    std::uintptr_t target_ = 0;  // the window the worker posts to
    std::thread thread_;
};

}  // namespace setup
