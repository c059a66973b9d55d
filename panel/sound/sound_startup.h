// The sound state's steps in the main window's start-up and shutdown sequences.
#pragma once

#include "panel/sound/sound_display.h"

namespace panel::sound {

// The configuration image from the chip's default table, every preset flat with the default
// flags, every knob offset half the EQ travel, EQ off; presets 1 to 4 shown in turn.
void InitEqDefaults(model::PanelContext& form);
// 3D record from the image, 3D off, FBM on, knobs and labels shown; effect "Nothing" shown
// without a driver request.
void InitThreeDAndEffect(model::PanelContext& form);
// Shutdown: the chip back to a neutral state: EQ reset, EQ bypassed, DSP off, 3D reset, FBM on,
// 3D off and its path off. Each write opens its own handle; nothing happens without a device.
void ReturnToNeutral(model::PanelContext& form);

}  // namespace panel::sound
