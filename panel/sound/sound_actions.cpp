// The press actions of the setting controls, by Tag.
#include "panel/sound/sound_actions.h"

#include <array>

#include "panel/device/feature_writes.h"
#include "panel/frame/main_form.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/three_d.h"
#include "panel/sound/toggles.h"

namespace panel::sound {

namespace {

using S = frame::MainFormState;

// A running motion of the stage stops, with its picture.
void Clear(TAudioMainForm& form, int tag) {
    const ToggleControl* toggle = FindToggle(tag);
    int& flag = form.State().*(toggle->flag);
    if (flag == 0) return;
    flag = 0;
    ShowFlag(form, tag);
}

bool BeeTestRuns(TAudioMainForm& form) {
    auto* bee = frame::Find<ui::TCheckBox>(form, L"BeeCheckBox");
    return bee != nullptr && bee->Checked();
}

}  // namespace

void ToggleSetting(TAudioMainForm& form, int tag) {
    auto& state = form.State();
    auto& hid = form.Api().hid;
    switch (tag) {
        case 7:
            FlipToggle(form, tag);
            SetEqEnable(form);
            if (state.ThreeDEnable == 0) device::WriteDspEnable(hid, state.Device, state.EqEnable);
            StoreCurrentPreset(form);
            return;
        case 8:
            FlipToggle(form, tag);
            if (state.EqEnable == 0) device::WriteDspEnable(hid, state.Device, state.ThreeDEnable);
            device::Write3DPath(hid, state.Device, state.ThreeDEnable);
            SetThreeDEnable(form);
            return;
        case 13:
            SetFbm(form, FlipToggle(form, tag));
            return;
        case 21:
            FlipToggle(form, tag);
            SetMicBoostFlag(form);
            return;
        case 22:
            FlipToggle(form, tag);
            SetMicMuteFlag(form);
            return;
        case 51:
            FlipToggle(form, tag);
            SetLed(form);
            return;
        default:
            return;
    }
}

void SelectEffect(TAudioMainForm& form, int effect) {
    if (effect >= 1 && effect <= 5) SelectEffectNumber(form, effect);
}

void ResetEq(TAudioMainForm& form) {
    ResetEqPage(form);
}

void ResetThreeD(TAudioMainForm& form) {
    ResetThreeDPage(form);
}

void ToggleStage(TAudioMainForm& form, int tag) {
    if (tag != 47 && BeeTestRuns(form)) return;
    std::array<int, 3> cleared{};
    switch (tag) {
        case 47:
            FlipToggle(form, tag);
            SendCurrentPositions(form);
            return;
        case 49:
            cleared = {50, 52, 53};
            break;
        case 50:
            cleared = {49, 52, 53};
            break;
        case 52:
            cleared = {53, 49, 50};
            break;
        case 53:
            cleared = {52, 49, 50};
            break;
        default:
            return;
    }
    FlipToggle(form, tag);
    for (int other : cleared)
        Clear(form, other);
}

void ResetSpeakerLayout(TAudioMainForm& form) {
    if (!BeeTestRuns(form)) ResetStageLayout(form);
}

}  // namespace panel::sound
