/*
 * Lays out the About dialog: a dialog-bordered form with a 479 by 89 client area, centred on the
 * main form, holding a stretched logo at the left and a word-wrapping transparent label beside it.
 */
#include "panel/frame/about_form.h"

namespace panel::frame {

TAboutForm::TAboutForm(ui::TComponent& app) : ui::TForm(app, L"AboutForm") {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetClientSize(479, 89);
    SetPosition(ui::FormPosition::MainFormCenter);
    LOGOVYImage = &Add<ui::TImage>(L"LOGOVYImage");
    LOGOVYImage->SetStretch(true);
    LOGOVYImage->SetBounds(16, 20, 57, 49);
    AboutLabel = &Add<ui::TLabel>(L"AboutLabel");
    AboutLabel->SetAutoSize(false);
    AboutLabel->SetWordWrap(true);
    AboutLabel->SetTransparent(true);
    AboutLabel->SetFont({L"Tahoma", 11, ui::kClBlack, false});  // 15 pixels at 96 dpi
    AboutLabel->SetBounds(88, 12, 380, 66);
}

}  // namespace panel::frame
