// The About window, filled from the current language and skin.
#pragma once

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

class TAboutForm;

// The application's About window, or none before it is created.
TAboutForm* FindAboutForm(model::PanelContext& form);

// Captioned with the About button's caption, its text and font from the language's
// LabelAbout record (in a colour readable on the dialog's face), the program's file version
// below it, its logo from the skin's About logo; shown modally.
void ShowAbout(model::PanelContext& form);

}  // namespace panel::shell
