// The mappings between what the user sees (a knob's pixel position) and what the chip
// receives (an EQ band code, a 3D coefficient, a microphone percentage), both ways. All
// divisions truncate, as the integer arithmetic of the panel always has.
#pragma once

#include <cstdint>

#include "panel/main_window.h"

namespace panel::sound {

// Partner knob of the Inv link mode: the mirror within the 3D knobs' range (330 - top).
inline constexpr int kThreeDMirror = k3DKnobTop + k3DKnobBottom;

// Band code (0..4095, 1024 flat) of a knob `offset` pixels below the top of the travel:
// the lower half of the travel covers 0..1024 linearly, the upper half three times steeper.
std::uint16_t BandCodeFromOffset(int offset, int travel);
// The knob offset that shows `code` (the inverse, truncating).
int OffsetFromBandCode(std::uint16_t code, int travel);
// The knob offset a profile line keeps for `code`: (2048 - d) x travel / 2048.
int StoredOffsetFromBandCode(int code, int travel);

// 3D coefficient (0..15) of a knob at `top`, and the knob top that shows `value`.
int ThreeDValueFromTop(int top, int travel);
int ThreeDTopFromValue(int value, int travel);

// Microphone percentage of the knob at `top`, and the knob top that shows `percent`.
int MicPercentFromTop(int top, int micTop, int micTravel);
int MicTopFromPercent(unsigned percent, int micTop, int micTravel);

}  // namespace panel::sound
