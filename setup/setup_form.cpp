#include "setup/setup_form.h"

namespace setup {

TMainForm::TMainForm(ui::TComponent& app) : ui::TForm(app, L"MainForm") {
    SetBorderStyle(ui::BorderStyle::Single);
    SetClientSize(430, 153);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetCaption(kSetupTitle);
    NextBitBtn = &Add<ui::TBitBtn>(L"NextBitBtn");
    NextBitBtn->SetCaption(L"Next >");
    NextBitBtn->SetDefault(true);
    NextBitBtn->SetBounds(120, 120, 75, 25);
    CancelBitBtn = &Add<ui::TBitBtn>(L"CancelBitBtn");
    CancelBitBtn->SetCaption(L"Cancel");
    CancelBitBtn->SetBounds(339, 120, 75, 25);
    CancelBitBtn->OnClick = [this](ui::TComponent& s) { CancelBitBtnClick(s); };
}

void TMainForm::CancelBitBtnClick(ui::TComponent&) {
    Close();
}

}  // namespace setup
