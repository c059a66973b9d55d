// The sound operations a press or click on the main window starts, by Tag.
#pragma once

namespace panel::frame {
class TAudioMainForm;
}

namespace panel::shell {

// Tags 7..22 and 47, 49..53: toggles, presets, link modes, effects, microphone, LED and the
// speaker stage's toggles. Other Tags do nothing.
void RunSettingPress(frame::TAudioMainForm& form, int tag);
// Save (Tag 2) and Load (Tag 3) on release.
void SaveProfile(frame::TAudioMainForm& form);
void LoadProfile(frame::TAudioMainForm& form);
// The RESET clicks: EQ (Tag 5), 3D (Tag 6), speaker layout (Tag 48).
void ResetClick(frame::TAudioMainForm& form, int tag);
// After a skin change: the current preset's knobs placed on the new travel, every speaker at
// its kept angle and at its kept distance scaled by the new radius over the previous one.
void FitSoundToSkin(frame::TAudioMainForm& form);

}  // namespace panel::shell
