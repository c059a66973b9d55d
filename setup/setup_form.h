// TMainForm: the installer's three-page wizard (language, install, finish) in front of the
// background window. It owns what the install reads (configuration, device-ID groups, texts,
// paths), runs the install sequence on a worker thread and ends on the reboot page.
//
// Cancel and the window's Close item while the worker runs: the close is deferred. The
// wizard stays until the worker has posted that it is done, then closes (the finish page is
// skipped), so the worker never outlives the data it reads. The form also waits for the worker
// when it is destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/session.h"
#include "setup/install_steps.h"
#include "setup/wizard_data.h"
#include "ui/ui.h"

namespace setup {

inline constexpr const wchar_t* kSetupTitle = L"Vyre 7.1 USB Audio Setup";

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

class TBackgroundForm;

class TMainForm : public ui::TForm, private InstallHost {
  public:
    TMainForm(ui::TComponent& app, platform::Platform& api, InstallerPorts ports,
              TBackgroundForm& background, SetupOptions options = {});
    ~TMainForm() override;
    std::wstring ClassName() const override { return L"TMainForm"; }

    ui::TBitBtn* BackBitBtn = nullptr;
    ui::TBitBtn* NextBitBtn = nullptr;
    ui::TBitBtn* FinishBitBtn = nullptr;
    ui::TBitBtn* CancelBitBtn = nullptr;
    ui::TNotebook* Notebook = nullptr;
    ui::TLabel* SelectLangLabel = nullptr;
    ui::TLabel* VersionLabel = nullptr;
    ui::TLabel* AudioExtLabel = nullptr;
    ui::TComboBox* ComboBox = nullptr;
    ui::TLabel* InstallLabel = nullptr;
    ui::TProgressBar* ProgressBar = nullptr;
    ui::TLabel* RebootLabel = nullptr;
    ui::TRadioButton* RebootRadioButton = nullptr;
    ui::TRadioButton* NoRebootRadioButton = nullptr;
    ui::TDirectoryListBox* DirectoryListBox = nullptr;
    ui::TComboBox* OriginalComboBox = nullptr;

    // Event handlers.
    void FormShow(ui::TComponent& sender);
    void FormClose(ui::TComponent& sender, ui::CloseAction& action);
    void NextBitBtnClick(ui::TComponent& sender);
    void FinishBitBtnClick(ui::TComponent& sender);
    void CancelBitBtnClick(ui::TComponent& sender);
    void ComboBoxChange(ui::TComponent& sender);
    void Dispatch(ui::Message& message) override;

    // The wizard's operations.
    int LoadDeviceIdGroup(foundation::CDeviceIdMgr& group, const std::wstring& section,
                          const std::wstring& registryName, const std::wstring& fileName);
    bool FirstPlainFile(const std::wstring& folder, std::wstring& name);
    std::wstring ReadCurrentLanguage();
    void WriteCurrentLanguage(const std::wstring& folderName);
    int FillLanguageList(const std::wstring& current);
    void LoadSetupTexts(const std::wstring& folderName);
    void ApplySetupTexts();
    void ApplyTextToLabel(const SetupText& record, ui::TLabel& label);

    // The install sequence (on the worker) and the worker's routine.
    void Install();
    static std::uint32_t InstallWorker(TMainForm& form);

    // State.
    const WizardData& Data() const { return data_; }
    bool InstallSucceeded() const { return installSucceeded_.load(); }
    bool WorkerRunning() const { return workerRunning_.load(); }
    // A close asked for while the worker runs; done once it has finished.
    void DeferClose() { closeDeferred_ = true; }
    bool CloseDeferred() const { return closeDeferred_; }

  private:
    void Design();
    void SetupProgress(ui::Message& message);
    void SetupFinished(ui::Message& message);
    void StartWorker();
    void SeedUserFolder();
    void SetTitleText();
    std::wstring LanguageFile(const std::wstring& folderName) const;
    // True when the active extension driver answers on its fixed control device.
    bool DriverAnswers();
    void ShowInstallMessage(const std::wstring& text) override;
    void PostProgress(int percent) override;

    platform::Platform& api_;
    InstallerPorts ports_;
    platform::Session& session_;
    TBackgroundForm& background_;
    SetupOptions options_;
    WizardData data_;
    std::unique_ptr<InstallSteps> steps_;
    std::atomic<bool> installSucceeded_{false};
    std::atomic<bool> workerRunning_{false};
    bool closeDeferred_ = false;
    std::uintptr_t workerTarget_ = 0;  // the window the worker posts to
    std::thread worker_;
};

}  // namespace setup
