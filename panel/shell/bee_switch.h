// The test beep's switch on the virtual 7.1 page, drawn in the skin's style: the skin's
// device light (off or on) and the caption "Bee" in the language's colours (normal or
// selected). The check box BeeCheckBox keeps the state and runs the beep; it is never shown,
// as a standard control would be a white box on the dark skin.
#pragma once

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// The switch shown or hidden, drawn for the check box's state.
void ShowBeeSwitch(model::PanelContext& form, bool visible);
// A click on the light or the caption checks or unchecks the box; the switch follows the box.
void WireBeeSwitch(model::PanelContext& form);

}  // namespace panel::shell
