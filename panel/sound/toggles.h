// The two-state controls: which setting each Tag flips, its pictures and its caption. The
// picture follows the flag (the skin's Down record when on, Up when off; a record without a
// file keeps the old picture) and the caption of the same Tag takes its selected colour when
// on and its normal colour when off.
#pragma once

#include "panel/model/panel_state.h"
#include "panel/sound/sound_display.h"

namespace panel::sound {

struct ToggleControl {
    int tag;
    const wchar_t* image;
    const wchar_t* upKey;
    const wchar_t* downKey;
    const wchar_t* label;  // nullptr: the caption keeps its colour
    int model::MainFormState::*flag;
};

// The toggle of `tag` (7, 8, 13, 21, 22, 47, 49, 50, 51, 52, 53), or none.
const ToggleControl* FindToggle(int tag);

// Flips the setting of `tag` and shows it; returns the new value (0 for no toggle).
int FlipToggle(model::PanelContext& form, int tag);
// Shows the stored flag of `tag` without changing it (the toggle applied to a scratch copy
// holding the negated flag).
void ShowFlag(model::PanelContext& form, int tag);
// The device indicators: Tag 54 shows DeviceActive, Tag 55 its negation (pictures only).
void ShowDeviceIndicators(model::PanelContext& form);

}  // namespace panel::sound
