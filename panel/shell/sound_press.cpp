// The one place where the window shell calls into the sound features.
#include "panel/shell/sound_press.h"

#include "panel/frame/main_form.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/speaker_math.h"
#include "panel/sound/speaker_stage.h"

namespace panel::shell {

void RunSettingPress(frame::TAudioMainForm& form, int tag) {
    switch (tag) {
        case 7:
        case 8:
        case 13:
        case 21:
        case 22:
        case 51:
            sound::ToggleSetting(form, tag);
            return;
        case 9:
        case 10:
        case 11:
        case 12:
            sound::SelectPreset(form, tag - 8);
            return;
        case 14:
        case 15:
            sound::AdvanceLinkMode(form, tag);
            return;
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            sound::SelectEffect(form, tag - 15);
            return;
        case 47:
        case 49:
        case 50:
        case 52:
        case 53:
            sound::ToggleStage(form, tag);
            return;
        default:
            return;
    }
}

void SaveProfile(frame::TAudioMainForm& form) {
    sound::SaveProfileAs(form);
}

void LoadProfile(frame::TAudioMainForm& form) {
    sound::LoadProfileFrom(form);
}

void ResetClick(frame::TAudioMainForm& form, int tag) {
    if (tag == 5) sound::ResetEq(form);
    if (tag == 6) sound::ResetThreeD(form);
    if (tag == 48) sound::ResetSpeakerLayout(form);
}

void FitSoundToSkin(frame::TAudioMainForm& form) {
    frame::MainFormState& s = form.State();
    sound::ShowPreset(form, s.CurrentPreset);
    // The skin's record put the microphone knob at its example place, not at the gain.
    sound::PlaceMicKnob(form);
    // A previous radius of 0 (no stage read before) leaves the distances as they are.
    const double scale = s.PreviousRadius != 0 ? s.Skin.geometry.radius / s.PreviousRadius : 1.0;
    for (std::size_t i = 0; i < sound::kSpeakerImages.size(); ++i) {
        if (auto* image = frame::Find<ui::TImage>(form, sound::kSpeakerImages[i]))
            sound::PlaceSpeaker(form, *image, s.Speakers[i].angle, s.Speakers[i].distance * scale);
    }
}

}  // namespace panel::shell
