/*
 * Builds the About dialog's controls in code and lets the dialog manager's OK and Cancel commands
 * end its modal run. The constructor lays out the logo, the two text labels and the OK button. The
 * window procedure catches those commands before the base class handles anything else.
 */
#include "panel/shell/about_form.h"

namespace panel::shell {
namespace {

constexpr std::uint32_t kCommandMessage = 0x0111;  // WM_COMMAND
constexpr std::uintptr_t kIdOk = 1;
constexpr std::uintptr_t kIdCancel = 2;

}  // namespace

TAboutForm::TAboutForm(ui::TComponent& app) : ui::TForm(app, L"AboutForm") {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetClientSize(479, 124);
    SetPosition(ui::FormPosition::MainFormCenter);
    LOGOVYImage = &Add<ui::TImage>(L"LOGOVYImage");
    LOGOVYImage->SetStretch(true);
    LOGOVYImage->SetBounds(16, 20, 57, 49);
    AboutLabel = &Add<ui::TLabel>(L"AboutLabel");
    AboutLabel->SetAutoSize(false);
    AboutLabel->SetWordWrap(true);
    AboutLabel->SetTransparent(true);
    AboutLabel->SetFont({L"Tahoma", 11, ui::kClBlack, false});  // 15 pixels at 96 dpi
    AboutLabel->SetBounds(88, 12, 380, 56);
    VersionLabel = &Add<ui::TLabel>(L"VersionLabel");
    VersionLabel->SetTransparent(true);
    VersionLabel->SetFont({L"Tahoma", 9, ui::kClBlack, false});
    VersionLabel->SetBounds(88, 72, 200, 16);
    OkButton = &Add<ui::TBitBtn>(L"OkButton");
    OkButton->SetCaption(L"OK");
    OkButton->SetBounds(392, 90, 75, 25);
    OkButton->SetDefault(true);
    // Setting the modal result is what ends the dialog's modal run.
    OkButton->OnClick = [this](ui::TComponent&) { SetModalResult(ui::kMrOk); };
}

void TAboutForm::WndProc(ui::Message& message) {
    // A zero lParam marks a command that does not come from a child control's notification, so a
    // click of OkButton still reaches the base handler.
    if (message.message == kCommandMessage && message.lParam == 0) {
        // The low word of wParam holds the command identifier; the notification code in the high
        // word is dropped.
        const std::uintptr_t id = message.wParam & 0xFFFF;
        if (id == kIdOk || id == kIdCancel) {
            // These two commands are handled here and not passed on: OK closes with the OK result,
            // Cancel (Escape) with the Cancel result.
            SetModalResult(id == kIdOk ? ui::kMrOk : ui::kMrCancel);
            return;
        }
    }
    ui::TForm::WndProc(message);
}

}  // namespace panel::shell
