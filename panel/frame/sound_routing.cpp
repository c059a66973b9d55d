// The shell's events routed to the sound model: the main window's half of PanelContext.
#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/main_window.h"
#include "panel/shell/pages.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {

void TAudioMainForm::SettingPressed(int tag) {
    switch (tag) {
        case tags::kEqEnable:
        case tags::kThreeDEnable:
        case tags::kFbm:
        case tags::kMicBoost:
        case tags::kMicMute:
        case tags::kLed:
            sound::ToggleSetting(*this, tag);
            return;
        case tags::kAlphaLink:
        case tags::kBetaLink:
            sound::AdvanceLinkMode(*this, tag);
            return;
        case tags::kVirtualEnable:
        case tags::kRotateCW:
        case tags::kRotateCCW:
        case tags::kNarrow:
        case tags::kEnlarge:
            sound::ToggleStage(*this, tag);
            return;
        default:
            break;
    }
    if (tag >= tags::kFirstPreset && tag <= tags::kLastPreset)
        sound::SelectPreset(*this, tag - tags::kFirstPreset + 1);
    if (tag >= tags::kFirstEffect && tag <= tags::kLastEffect)
        sound::SelectEffect(*this, tag - tags::kFirstEffect + 1);
}

void TAudioMainForm::SaveClicked() {
    sound::SaveProfileAs(*this);
}

void TAudioMainForm::LoadClicked() {
    sound::LoadProfileFrom(*this);
}

void TAudioMainForm::ResetClicked(int tag) {
    if (tag == tags::kEqReset) sound::ResetEq(*this);
    if (tag == tags::kThreeDReset) sound::ResetThreeD(*this);
    if (tag == tags::kVirtualReset) sound::ResetSpeakerLayout(*this);
}

void TAudioMainForm::SkinChanged() {
    MainFormState& s = state_;
    sound::ShowPreset(*this, s.CurrentPreset);
    // The skin's record put the microphone knob at its example place, not at the gain.
    sound::PlaceMicKnob(*this);
    // A previous radius of 0 (no stage read before) leaves the distances as they are.
    const double scale = s.PreviousRadius != 0 ? s.Skin.geometry.radius / s.PreviousRadius : 1.0;
    for (std::size_t i = 0; i < geometry::kSpeakerImages.size(); ++i) {
        if (auto* image = frame::Find<ui::TImage>(*this, geometry::kSpeakerImages[i]))
            sound::PlaceSpeaker(*this, *image, s.Speakers[i].angle, s.Speakers[i].distance * scale);
    }
}

void TAudioMainForm::ShowPage(int page) {
    shell::ShowPage(*this, page);
}

}  // namespace panel::frame
