// The About window, filled from the current language and skin.
#pragma once

namespace panel::frame {
class TAudioMainForm;
class TAboutForm;
}  // namespace panel::frame

namespace panel::shell {

// The application's About window, or none before it is created.
frame::TAboutForm* FindAboutForm(frame::TAudioMainForm& form);

// Captioned with the About button's caption, its text and font from the language's
// LabelAbout record (in a colour readable on the dialog's face), the program's file version
// below it, its logo from the skin's About logo; shown modally.
void ShowAbout(frame::TAudioMainForm& form);

}  // namespace panel::shell
