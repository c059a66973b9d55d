// The one place where the window shell calls into the sound features.
#include "panel/shell/sound_press.h"

#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/main_window.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/speaker_stage.h"

namespace panel::shell {

void RunSettingPress(frame::TAudioMainForm& form, int tag) {
    // Each case returns after its single call, so only tags not listed here reach the preset and
    // effect range checks below.
    switch (tag) {
        case tags::kEqEnable:
        case tags::kThreeDEnable:
        case tags::kFbm:
        case tags::kMicBoost:
        case tags::kMicMute:
        case tags::kLed:
            sound::ToggleSetting(form, tag);
            return;
        case tags::kAlphaLink:
        case tags::kBetaLink:
            sound::AdvanceLinkMode(form, tag);
            return;
        case tags::kVirtualEnable:
        case tags::kRotateCW:
        case tags::kRotateCCW:
        case tags::kNarrow:
        case tags::kEnlarge:
            sound::ToggleStage(form, tag);
            return;
        default:
            break;
    }
    // Tags map to 1-based numbers: kFirstPreset gives preset 1 and kFirstPreset + 2 gives preset
    // 3. The effect range works the same way.
    if (tag >= tags::kFirstPreset && tag <= tags::kLastPreset)
        sound::SelectPreset(form, tag - tags::kFirstPreset + 1);
    if (tag >= tags::kFirstEffect && tag <= tags::kLastEffect)
        sound::SelectEffect(form, tag - tags::kFirstEffect + 1);
}

void SaveProfile(frame::TAudioMainForm& form) {
    sound::SaveProfileAs(form);
}

void LoadProfile(frame::TAudioMainForm& form) {
    sound::LoadProfileFrom(form);
}

// Tags other than the three reset tags do nothing.
void ResetClick(frame::TAudioMainForm& form, int tag) {
    if (tag == tags::kEqReset) sound::ResetEq(form);
    if (tag == tags::kThreeDReset) sound::ResetThreeD(form);
    if (tag == tags::kVirtualReset) sound::ResetSpeakerLayout(form);
}

// The new skin must already be read, because the radius comes from s.Skin.geometry and
// PreviousRadius is set by that reading.
void FitSoundToSkin(frame::TAudioMainForm& form) {
    frame::MainFormState& s = form.State();
    sound::ShowPreset(form, s.CurrentPreset);
    // The skin's record put the microphone knob at its example place, not at the gain.
    sound::PlaceMicKnob(form);
    // A previous radius of 0 (no stage read before) leaves the distances as they are.
    const double scale = s.PreviousRadius != 0 ? s.Skin.geometry.radius / s.PreviousRadius : 1.0;
    // kSpeakerImages and s.Speakers are indexed alike. For example, a previous radius of 80 and a
    // new one of 120 give a scale of 1.5, so a speaker at distance 40 is placed at 60 with its
    // angle unchanged. A missing speaker picture is skipped.
    for (std::size_t i = 0; i < geometry::kSpeakerImages.size(); ++i) {
        if (auto* image = frame::Find<ui::TImage>(form, geometry::kSpeakerImages[i]))
            sound::PlaceSpeaker(form, *image, s.Speakers[i].angle, s.Speakers[i].distance * scale);
    }
}

}  // namespace panel::shell
