// TAboutForm: the About window, a small dialog centred on the main window with the product
// text, the program's version and the logo. Its content is filled by the About button. OK,
// Enter and Escape close it.
#pragma once

#include "ui/ui.h"

namespace panel::shell {

class TAboutForm : public ui::TForm {
  public:
    explicit TAboutForm(ui::TComponent& app);
    std::wstring ClassName() const override { return L"TAboutForm"; }

    // The dialog manager's Enter and Escape (WM_COMMAND with IDOK or IDCANCEL) close it.
    void WndProc(ui::Message& message) override;

    ui::TLabel* AboutLabel = nullptr;
    ui::TLabel* VersionLabel = nullptr;
    ui::TImage* LOGOVYImage = nullptr;
    ui::TBitBtn* OkButton = nullptr;
};

}  // namespace panel::shell
