// The virtual 7.1 speaker stage: the kept speaker records, the parameter block sent to the
// extension driver, the default layout, the animation and the stage toggles.
#pragma once

#include <array>

#include "panel/device/ext_channel.h"
#include "panel/model/panel_state.h"
#include "panel/sound/sound_display.h"

namespace ui {
class TImage;
}

namespace panel::sound {

using SpeakerRecords = std::array<model::SpeakerRecord, 8>;

// Angle, distance and level of every speaker from its picture's position into `records`
// and `block` (levels 0..7, angles 8..15, in block order L, R, C, SUB, LS, RS, LB, RB).
void ComputeSpeakerParameters(model::PanelContext& form, SpeakerRecords& records,
                              device::SpeakerBlock& block);
// The virtual 7.1 request with Virtual7ch1Enable and `block`; 1 on failure, else 0.
int SendVirtualParameters(model::PanelContext& form, const device::SpeakerBlock& block);
// Computes into a scratch copy of the kept records and sends, leaving the kept ones as they are.
int SendCurrentPositions(model::PanelContext& form);
// Computes into the kept records and sends.
int SendKeptPositions(model::PanelContext& form);
// The default layout on the stage, computed into the kept records and sent; 1 if sending failed.
int ResetStageLayout(model::PanelContext& form);
// Places `image` at `angle` and `distance` from the stage centre.
void PlaceSpeaker(model::PanelContext& form, ui::TImage& image, float angle, double distance);
// One 20 ms animation step (only while the device is active).
void StepSpeakerAnimation(model::PanelContext& form);

}  // namespace panel::sound
