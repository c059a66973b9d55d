// The wizard's way through its pages: Next starts the install worker on the install page,
// the worker's messages move the progress bar and open the finish page, Finish reboots or
// starts the panel, and Cancel or Close waits for a running worker.
#include "setup/background_form.h"
#include "setup/finish_actions.h"
#include "setup/setup_form.h"

namespace setup {

void TMainForm::NextBitBtnClick(ui::TComponent&) {
    if (Notebook->PageIndex() != 0) return;
    Notebook->SetPageIndex(1);
    BackBitBtn->SetEnabled(false);
    NextBitBtn->SetEnabled(false);
    worker_->Start();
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
    worker_->Finished();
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
        RebootNow(ports_.session);
    } else {
        StartInstalledPanel(ports_.session, data_.config);
    }
    (void)Post(ui::msg::kClose, 0, 0);
}

void TMainForm::CancelBitBtnClick(ui::TComponent&) {
    Close();
}

void TMainForm::FormClose(ui::TComponent&, ui::CloseAction& action) {
    if (WorkerRunning()) {
        DeferClose();
        action = ui::CloseAction::None;
        return;
    }
    background_.Close();
}

}  // namespace setup
