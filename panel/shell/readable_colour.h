// Text colours that stay readable: a language's caption colour is made for the skin's dark
// pictures; on a standard dialog face it may vanish.
#pragma once

#include "ui/ui.h"

namespace panel::shell {

// The contrast ratio of two colours (0x00BBGGRR), 1 to 21, as WCAG 2 measures it.
double ContrastRatio(ui::TColor a, ui::TColor b);
// `text` when it contrasts with `background` by at least 4.5 : 1, else black or white,
// whichever contrasts more.
ui::TColor ReadableOn(ui::TColor text, ui::TColor background);

}  // namespace panel::shell
