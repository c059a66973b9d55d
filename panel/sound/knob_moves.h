// What a knob or speaker move does once the drag has worked out the new position: the
// knob or icon moves within its bounds and the setting follows at once. The bar presses make
// a knob jump to the cursor. Picking the picture, the device check and the cursor arithmetic
// are the drag's own.
#pragma once

#include "panel/sound/sound_display.h"

namespace ui {
class TImage;
}

namespace panel::sound {

// An EQ knob (Tags 29..33) to `top`, kept within the EQ travel: band, knob offset, preset
// store and the knobs of the current preset.
void MoveBandKnob(model::PanelContext& form, ui::TImage& knob, int top);
// A press at client height `y` on an EQ bar (Tags 129..133): its knob's middle jumps there.
void JumpBandKnob(model::PanelContext& form, ui::TImage& bar, int y);
// A 3D knob (Tags 34..37) to `top`, kept within 105..225; the linked knob follows; both sides
// applied and the value captions refreshed.
void MoveThreeDKnob(model::PanelContext& form, ui::TImage& knob, int top);
// The microphone knob to `top` within the Mic travel; the gain follows.
void MoveMicKnob(model::PanelContext& form, int top);
// A press at client height `y` on the microphone bar: the knob's middle jumps there.
void JumpMicKnob(model::PanelContext& form, int y);
// A speaker icon to (left, top): refused as a whole outside the stage circle; otherwise each
// axis taken only while the icon stays 10 pixels inside the stage picture; then the kept
// records are computed and sent.
void MoveSpeaker(model::PanelContext& form, ui::TImage& icon, int left, int top);

}  // namespace panel::sound
