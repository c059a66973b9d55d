// Room effects, the microphone and the device LED.
#pragma once

#include "panel/sound/sound_display.h"

namespace panel::sound {

// The pictures and captions of room effect CurrentEffect (1..5); no request.
void ShowEffect(TAudioMainForm& form);
// Effect n (1..5) becomes current, is shown and goes to the extension driver as code n - 1
// (no check of the device first). The driver request's result.
int SelectEffectNumber(TAudioMainForm& form, int effect);

// The endpoint volume from a percentage, then ShowMicGain.
void SetMicGain(TAudioMainForm& form, unsigned percent);
// The volume read back into MicGainPercent, its caption, the knob and its lower bar.
void ShowMicGain(TAudioMainForm& form);
// The microphone knob at MicGainPercent, with the bar below stretched to it (no device read).
void PlaceMicKnob(TAudioMainForm& form);
// Boost and mute read back into MicBoost and MicMute, with their pictures.
void ShowMicSwitches(TAudioMainForm& form);
int SetMicBoostFlag(TAudioMainForm& form);
int SetMicMuteFlag(TAudioMainForm& form);

// LedOn to the chip: on hands the LED back to the chip (pins read), off clears the ten pins.
// 1 no device; 2 pin step failed; 3 commit failed; 0 done.
int SetLed(TAudioMainForm& form);

}  // namespace panel::sound
