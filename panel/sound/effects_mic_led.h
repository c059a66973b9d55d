// Room effects, the microphone and the device LED.
#pragma once

#include "panel/sound/sound_display.h"

namespace panel::sound {

// The pictures and captions of room effect CurrentEffect (1..5); no request.
void ShowEffect(model::PanelContext& form);
// Effect n (1..5) becomes current, is shown and goes to the extension driver as code n - 1
// (no check of the device first). The driver request's result.
int SelectEffectNumber(model::PanelContext& form, int effect);

// The endpoint volume from a percentage, then ShowMicGain.
void SetMicGain(model::PanelContext& form, unsigned percent);
// The volume read back into MicGainPercent, its caption, the knob and its lower bar.
void ShowMicGain(model::PanelContext& form);
// The microphone knob at MicGainPercent, with the bar below stretched to it (no device read).
void PlaceMicKnob(model::PanelContext& form);
// Boost and mute read back into MicBoost and MicMute, with their pictures.
void ShowMicSwitches(model::PanelContext& form);
int SetMicBoostFlag(model::PanelContext& form);
int SetMicMuteFlag(model::PanelContext& form);

// LedOn to the chip: on hands the LED back to the chip (pins read), off clears the ten pins.
// 1 no device; 2 pin step failed; 3 commit failed; 0 done.
int SetLed(model::PanelContext& form);

}  // namespace panel::sound
