// The main window without a mouse. Tab reaches the page buttons, then the shown page's
// buttons, knobs and speakers; Space and Enter press a button; the arrows, Page Up and Page
// Down move a knob or speaker as a drag of one (ten) pixels would, Home presses the page's
// reset button; Ctrl+1..5 press the page buttons and Escape the close picture. Every key goes
// through the handlers of the mouse, so the device gate and the beep's locks hold.
// Screen readers read each reachable control by its caption or Tag.
#pragma once

namespace ui {
class TImage;
}

namespace panel::frame {

class TAudioMainForm;

// Pixels a Page Up or Page Down moves a knob.
inline constexpr int kLargeKeyStep = 10;

// Marks the reachable controls and gives them their keys and accessible names.
void SetUpKeys(TAudioMainForm& form);
// The accessible names, values and pressed states from the captions and settings now.
void RefreshAccessibility(TAudioMainForm& form);
// A key on a knob, bar or speaker picture (vk:: code); false for a key it does not take.
bool KnobKey(TAudioMainForm& form, ui::TImage& image, unsigned key);

}  // namespace panel::frame
