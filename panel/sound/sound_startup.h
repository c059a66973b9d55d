// The sound state's start-up steps, for the main window's start-up sequence.
#pragma once

#include "panel/sound/sound_display.h"

namespace panel::sound {

// The configuration image from the chip's default table, every preset flat with the default
// flags, every knob offset half the EQ travel, EQ off; presets 1 to 4 shown in turn.
void InitEqDefaults(TAudioMainForm& form);
// 3D record from the image, 3D off, FBM on, knobs and labels shown; effect "Nothing" shown
// without a driver request.
void InitThreeDAndEffect(TAudioMainForm& form);

}  // namespace panel::sound
