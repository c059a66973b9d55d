// TMainForm: the installer's three-page wizard (language, install, finish) in front of the
// background window. Its data is loaded by a WizardLoader; the install sequence runs on an
// InstallWorker; the wizard ends on the reboot page.
//
// Cancel and the window's Close item while the worker runs: the close is deferred. The
// wizard stays until the worker has posted that it is done, then closes (the finish page is
// skipped), so the worker never outlives the data it reads. The worker also waits for its
// thread when the wizard is destroyed.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "setup/install_steps.h"
#include "setup/install_worker.h"
#include "setup/wizard_data.h"
#include "setup/wizard_loader.h"
#include "ui/ui.h"

namespace setup {

inline constexpr const wchar_t* kSetupTitle = L"Vyre 7.1 USB Audio Setup";

class TBackgroundForm;

class TMainForm : public ui::TForm {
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

    // State.
    const WizardData& Data() const { return data_; }
    bool InstallSucceeded() const { return worker_->Succeeded(); }
    bool WorkerRunning() const { return worker_->Running(); }
    // A close asked for while the worker runs; done once it has finished.
    void DeferClose() { closeDeferred_ = true; }
    bool CloseDeferred() const { return closeDeferred_; }

  private:
    void Design();
    void SetupProgress(ui::Message& message);
    void SetupFinished(ui::Message& message);
    int FillLanguageList(const std::wstring& current);
    void LoadSetupTexts(const std::wstring& folderName);
    void ApplySetupTexts();
    void ApplyTextToLabel(const SetupText& record, ui::TLabel& label);
    void SetTitleText();

    platform::Platform& api_;
    InstallerPorts ports_;
    TBackgroundForm& background_;
    WizardData data_;
    WizardLoader loader_;
    std::unique_ptr<InstallWorker> worker_;  // made once the data is loaded
    bool closeDeferred_ = false;
};

}  // namespace setup
