// Which skin picture record a picture of the main window shows in the current state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace panel::model {
struct MainFormState;
}

namespace panel::shell {

// The pictures whose record depends on a state: the two-state buttons (released or pressed by
// their setting), the preset buttons, the device indicators, the 3D link-mode pictures and the
// effect picture. The effect buttons go by Tag (EffectButtonRecordKey).
const std::vector<std::wstring_view>& StateControls();

// The record `control` shows now: for the controls above the one of their state (the 3D link
// modes: Indep while never chosen and for 0, Dep for 1, Inv for 2), for any other picture the
// record named like the control.
std::wstring CurrentRecordKey(const model::MainFormState& state, std::wstring_view control);

// The record the button of effect `effect` (1..5) shows now: pressed for the current effect.
std::wstring_view EffectButtonRecordKey(const model::MainFormState& state, int effect);

}  // namespace panel::shell
