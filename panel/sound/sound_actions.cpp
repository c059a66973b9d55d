// The press actions of the setting controls, by Tag.
#include "panel/sound/sound_actions.h"

#include <array>

#include "panel/device/feature_writes.h"
#include "panel/main_window.h"
#include "panel/model/panel_context.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/three_d.h"
#include "panel/sound/toggles.h"

namespace panel::sound {

namespace {

using S = model::MainFormState;

// A running motion of the stage stops, with its picture.
void Clear(model::PanelContext& form, int tag) {
    // Reaches the flag through the toggle entry's pointer to a state member; a flag already at 0
    // returns at once, so only a motion that was running gets its picture redrawn.
    const ToggleControl* toggle = FindToggle(tag);
    int& flag = form.State().*(toggle->flag);
    if (flag == 0) return;
    flag = 0;
    ShowFlag(form, tag);
}

// A missing BeeCheckBox counts as no test running, so the stage stays usable on a skin without
// one.
bool BeeTestRuns(model::PanelContext& form) {
    auto* bee = model::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    return bee != nullptr && bee->Checked();
}

}  // namespace

void ToggleSetting(model::PanelContext& form, int tag) {
    auto& state = form.State();
    auto& hid = form.Api().hid;
    switch (tag) {
        // The DSP enable follows EQ only while 3D is off, so turning EQ off does not switch the
        // DSP off under a running 3D effect; the new flag is then kept with the current preset.
        case tags::kEqEnable:
            FlipToggle(form, tag);
            (void)SetEqEnable(form);
            if (state.ThreeDEnable == 0) device::WriteDspEnable(hid, state.Device, state.EqEnable);
            StoreCurrentPreset(form);
            return;
        case tags::kThreeDEnable:
            FlipToggle(form, tag);
            // The same rule the other way round: with EQ on, the DSP stays enabled whatever 3D
            // does.
            if (state.EqEnable == 0) device::WriteDspEnable(hid, state.Device, state.ThreeDEnable);
            (void)device::Write3DPath(hid, state.Device, state.ThreeDEnable);
            (void)SetThreeDEnable(form);
            return;
        case tags::kFbm:
            (void)SetFbm(form, FlipToggle(form, tag));
            return;
        case tags::kMicBoost:
            FlipToggle(form, tag);
            (void)SetMicBoostFlag(form);
            return;
        case tags::kMicMute:
            FlipToggle(form, tag);
            (void)SetMicMuteFlag(form);
            return;
        case tags::kLed:
            FlipToggle(form, tag);
            (void)SetLed(form);
            return;
        default:
            return;
    }
}

void SelectEffect(model::PanelContext& form, int effect) {
    // Only 1 up to the count of effect tags is accepted; with Tags 16..20 that is 1..5, so 0 or 6
    // is ignored.
    if (effect >= 1 && effect <= tags::kLastEffect - tags::kFirstEffect + 1)
        SelectEffectNumber(form, effect);
}

void ResetEq(model::PanelContext& form) {
    ResetEqPage(form);
}

void ResetThreeD(model::PanelContext& form) {
    ResetThreeDPage(form);
}

void ToggleStage(model::PanelContext& form, int tag) {
    // While the bee test box is checked, every stage control except the 7.1 enable is ignored.
    if (tag != tags::kVirtualEnable && BeeTestRuns(form)) return;
    std::array<int, 3> cleared{};
    switch (tag) {
        case tags::kVirtualEnable:
            FlipToggle(form, tag);
            // Sends through a scratch copy, so switching 7.1 does not rewrite the kept records
            // that the animation moves.
            SendCurrentPositions(form);
            return;
        case tags::kRotateCW:
            cleared = {tags::kRotateCCW, tags::kNarrow, tags::kEnlarge};
            break;
        case tags::kRotateCCW:
            cleared = {tags::kRotateCW, tags::kNarrow, tags::kEnlarge};
            break;
        case tags::kNarrow:
            cleared = {tags::kEnlarge, tags::kRotateCW, tags::kRotateCCW};
            break;
        case tags::kEnlarge:
            cleared = {tags::kNarrow, tags::kRotateCW, tags::kRotateCCW};
            break;
        default:
            return;
    }
    // The pressed motion flips first and the other three are cleared after it, so turning one
    // motion on stops the other three.
    FlipToggle(form, tag);
    for (int other : cleared)
        Clear(form, other);
}

void ResetSpeakerLayout(model::PanelContext& form) {
    if (!BeeTestRuns(form)) ResetStageLayout(form);
}

}  // namespace panel::sound
