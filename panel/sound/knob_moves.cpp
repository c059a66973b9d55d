/*
 * Applies a dragged or pressed position to the knobs and speaker icons. Each move clamps the new
 * position, sets the picture and then calls the setting code straight away. An EQ move runs
 * ApplyBand, stores the preset and reshows it. A 3D move updates the linked knob and both sides. A
 * microphone move sets the gain. A speaker move is checked against the stage circle and picture
 * before the positions are sent.
 */
#include "panel/sound/knob_moves.h"

#include <algorithm>

#include "panel/main_window.h"
#include "panel/model/panel_context.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/sound_controls.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/three_d.h"

namespace panel::sound {

namespace {

// The gap in pixels the speaker icon must keep inside the stage picture.
constexpr int kStageMargin = 10;

ui::TImage* KnobOfBar(model::PanelContext& form, const ui::TImage& bar) {
    // Bar tags sit kBarOffset above their knob's tag. A tag outside the bands gives nullptr.
    const int band = bar.Tag() - tags::kBarOffset - tags::kFirstBand;
    if (band < 0 || band >= static_cast<int>(kBandKnobs.size())) return nullptr;
    return model::Find<ui::TImage>(form, kBandKnobs[band]);
}

}  // namespace

void MoveBandKnob(model::PanelContext& form, ui::TImage& knob, int top) {
    auto& state = form.State();
    const int band = knob.Tag() - tags::kFirstBand;
    if (band < 0 || band >= static_cast<int>(kBandKnobs.size())) return;
    // The upper bound uses max(travel, 0) so it never falls below eqTop. With a negative travel
    // the knob stays at eqTop, and std::clamp keeps the order it requires.
    top = std::clamp(top, state.Skin.geometry.eqTop,
                     state.Skin.geometry.eqTop + std::max(state.Skin.geometry.eqTravel, 0));
    knob.SetTop(top);
    ApplyBand(form, knob.Tag());
    if (state.CurrentPreset >= 1 && state.CurrentPreset <= 4)
        state.SliderOffsets[state.CurrentPreset - 1][band] = top - state.Skin.geometry.eqTop;
    StoreCurrentPreset(form);
    // ShowPreset re-places the knob from the stored code, so it snaps to the top that the
    // truncated code maps back to.
    ShowPreset(form, state.CurrentPreset);
}

void JumpBandKnob(model::PanelContext& form, ui::TImage& bar, int y) {
    // The knob's middle goes to y, so its top is y minus half its height.
    if (ui::TImage* knob = KnobOfBar(form, bar)) MoveBandKnob(form, *knob, y - knob->Height() / 2);
}

void MoveThreeDKnob(model::PanelContext& form, ui::TImage& knob, int top) {
    knob.SetTop(std::clamp(top, k3DKnobTop, k3DKnobBottom));
    // The linked knob must move before both sides are applied, so both read their final positions.
    FollowLinkedKnob(form, knob.Tag());
    ApplyThreeDSliders(form, ThreeDSide::Left);
    ApplyThreeDSliders(form, ThreeDSide::Right);
    ShowThreeDValues(form);
}

void MoveMicKnob(model::PanelContext& form, int top) {
    auto& state = form.State();
    auto* knob = model::Find<ui::TImage>(form, L"MicSliderImage");
    if (knob == nullptr) return;
    knob->SetTop(
        std::clamp(top, state.Skin.geometry.micTop,
                   state.Skin.geometry.micTop + std::max(state.Skin.geometry.micTravel, 0)));
    const int percent =
        MicPercentFromTop(knob->Top(), state.Skin.geometry.micTop, state.Skin.geometry.micTravel);
    // Negative percentages are raised to 0 before the unsigned conversion.
    SetMicGain(form, static_cast<unsigned>(std::max(percent, 0)));
}

void JumpMicKnob(model::PanelContext& form, int y) {
    if (auto* knob = model::Find<ui::TImage>(form, L"MicSliderImage"))
        MoveMicKnob(form, y - knob->Height() / 2);
}

void MoveSpeaker(model::PanelContext& form, ui::TImage& icon, int left, int top) {
    auto& state = form.State();
    // The offsets are widened before squaring so large coordinates cannot overflow int.
    const long long dx = left - state.Skin.geometry.centreX;
    const long long dy = top - state.Skin.geometry.centreY;
    const long long r = state.Skin.geometry.radius;
    // The circle test uses the icon's new top-left corner. Outside it nothing moves and nothing is
    // sent.
    if (dx * dx + dy * dy > r * r) return;
    auto* stage = model::Find<ui::TImage>(form, L"VirtualPicImage");
    if (stage == nullptr) return;
    int newLeft = icon.Left();
    int newTop = icon.Top();
    // Each axis is judged on its own. A move too far right keeps the old left but may still take
    // the new top.
    if (stage->Left() + kStageMargin < left &&
        left + icon.Width() <= stage->Left() + stage->Width() - kStageMargin)
        newLeft = left;
    if (stage->Top() + kStageMargin <= top &&
        top + icon.Height() <= stage->Top() + stage->Height() - kStageMargin)
        newTop = top;
    icon.SetBounds(newLeft, newTop, icon.Width(), icon.Height());
    // The positions are sent even when neither axis moved.
    SendKeptPositions(form);
}

}  // namespace panel::sound
