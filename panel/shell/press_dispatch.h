// Presses and releases on the main window's tagged pictures and captions: the device gate,
// the pressed and released button pictures and caption colours, and the action of each Tag.
#pragma once

namespace ui {
class TImage;
class TLabel;
}  // namespace ui

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// The last TImage (TLabel) of the window, by creation order, whose class is exactly that and
// whose Tag is `tag`; none when there is no such control.
ui::TImage* FindTaggedImage(model::PanelContext& form, int tag);
ui::TLabel* FindTaggedLabel(model::PanelContext& form, int tag);

// True when a press on Tag `tag` needs an active device: every Tag above 1 except the 3D link
// modes (14, 15), synchronisation (28), the first EQ knob (29), the rotate buttons (49, 50)
// and About (4).
bool PressNeedsDevice(int tag);

// A press on a tagged picture: without an active device a gated press shows the warning and
// does nothing else; otherwise the pressed picture and caption colour of the buttons, the
// setting's action, or the page switch.
void OnImageMouseDown(model::PanelContext& form, ui::TImage& image);
// The release: the released picture and colour of the buttons, saving or loading a profile
// (Save, Load) and the About window (About, with an active device).
void OnImageMouseUp(model::PanelContext& form, ui::TImage& image);
// A caption acts as the picture with its Tag; a caption without one is ignored.
void OnLabelMouseDown(model::PanelContext& form, ui::TLabel& label);
void OnLabelMouseUp(model::PanelContext& form, ui::TLabel& label);

}  // namespace panel::shell
