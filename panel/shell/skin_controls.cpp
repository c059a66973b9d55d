/*
 * Decides which skin record key each picture shows when its look depends on the window state. A
 * table of two-state buttons pairs each control with its released and pressed keys and an optional
 * pointer to the int setting that selects the pressed one. The other state controls are handled by
 * name in CurrentRecordKey. StateControls lists them all in one order, built on first use, and
 * ApplySkin feeds that list through CurrentRecordKey. Effect buttons are keyed by effect number
 * through EffectButtonRecordKey instead.
 */
#include "panel/shell/skin_controls.h"

#include "panel/model/panel_state.h"
#include "panel/shell/page_controls.h"

namespace panel::shell {
namespace {

using model::MainFormState;

// A control showing the released or the pressed record by a setting (none: always released).
struct TwoState {
    std::wstring_view control;
    std::wstring_view upKey;
    std::wstring_view downKey;
    // Read as s.*setting, so any nonzero value selects downKey. EQ3DENImage and D33DENImage share
    // ThreeDEnable, so both pages show the same 3D state.
    int MainFormState::*setting;
};

constexpr TwoState kTwoStates[] = {
    {L"CloseImage", L"CloseImageUp", L"CloseImageDown", nullptr},
    {L"MinimizeImage", L"MinimizeImageUp", L"MinimizeImageDown", nullptr},
    {L"Menu1Image", L"Menu1ImageUp", L"Menu1ImageDown", nullptr},
    {L"Menu2Image", L"Menu2ImageUp", L"Menu2ImageDown", nullptr},
    {L"Menu3Image", L"Menu3ImageUp", L"Menu3ImageDown", nullptr},
    {L"LEDImage", L"LedImageUp", L"LedImageDown", &MainFormState::LedOn},
    {L"DeviceInImage", L"DeviceActiveUpImage", L"DeviceActiveDownImage",
     &MainFormState::DeviceActive},
    {L"EQEQENImage", L"EQEQENImageUp", L"EQEQENImageDown", &MainFormState::EqEnable},
    {L"EQ3DENImage", L"EQ3DENImageUp", L"EQ3DENImageDown", &MainFormState::ThreeDEnable},
    {L"EQResetImage", L"EQResetImageUp", L"EQResetImageDown", nullptr},
    {L"D33DENImage", L"D33DENImageUp", L"D33DENImageDown", &MainFormState::ThreeDEnable},
    {L"D3FBMImage", L"D3FBMImageUp", L"D3FBMImageDown", &MainFormState::FbmOn},
    {L"D3ResetImage", L"D3ResetImageUp", L"D3ResetImageDown", nullptr},
    {L"MicBoostImage", L"MicBoostImageUp", L"MicBoostImageDown", &MainFormState::MicBoost},
    {L"MicMuteImage", L"MicMuteImageUp", L"MicMuteImageDown", &MainFormState::MicMute},
    {L"VirtualEnableImage", L"VirtualEnableImageUp", L"VirtualEnableImageDown",
     &MainFormState::Virtual7ch1Enable},
    {L"VirtualClockwiseImage", L"VirtualClockwiseUpImage", L"VirtualClockwiseDownImage",
     &MainFormState::RotateCW},
    {L"VirtualCounterclockwiseImage", L"VirtualCounterclockwiseUpImage",
     L"VirtualCounterclockwiseDownImage", &MainFormState::RotateCCW},
    {L"VirtualEnlargeImage", L"VirtualEnlargeUpImage", L"VirtualEnlargeDownImage",
     &MainFormState::EnlargeOn},
    {L"VirtualNarrowImage", L"VirtualNarrowUpImage", L"VirtualNarrowDownImage",
     &MainFormState::NarrowOn},
    {L"VirtualResetImage", L"VirtualResetUpImage", L"VirtualResetDownImage", nullptr},
};

// Index n - 1 holds preset n. The first four characters of each name form the key stem that
// CurrentRecordKey uses.
constexpr std::wstring_view kPresetImages[] = {L"EQS1Image", L"EQS2Image", L"EQS3Image",
                                               L"EQS4Image"};

std::wstring LinkModeKey(std::wstring_view stem, int mode) {
    // Any mode other than 1 or 2, including 0 and negative values, falls to Indep. For example,
    // stem D3Beta with mode 2 gives D3BetaInvImage.
    const wchar_t* suffix = mode == 1 ? L"DepImage" : mode == 2 ? L"InvImage" : L"IndepImage";
    return std::wstring(stem) + suffix;
}

}  // namespace

const std::vector<std::wstring_view>& StateControls() {
    // Built by a lambda on the first call; a function-local static is initialised only once.
    static const std::vector<std::wstring_view> kControls = [] {
        std::vector<std::wstring_view> controls;
        for (const TwoState& t : kTwoStates)
            controls.push_back(t.control);
        controls.push_back(L"DeviceOutImage");
        for (std::wstring_view preset : kPresetImages)
            controls.push_back(preset);
        for (const EffectControls& e : kEffects)
            controls.push_back(e.image);
        controls.push_back(L"D3AlphaImage");
        controls.push_back(L"D3BetaImage");
        controls.push_back(L"EffectPicImage");
        return controls;
    }();
    return kControls;
}

std::wstring CurrentRecordKey(const MainFormState& s, std::wstring_view control) {
    for (const TwoState& t : kTwoStates) {
        if (t.control != control) continue;
        // The null check comes before the member access, so table entries without a setting always
        // return their Up key.
        const bool on = t.setting != nullptr && s.*t.setting != 0;
        return std::wstring(on ? t.downKey : t.upKey);
    }
    if (control == L"DeviceOutImage")
        return s.DeviceActive != 0 ? L"DeviceUnActiveUpImage" : L"DeviceUnActiveDownImage";
    // Only presets 1..4 exist. For example, EQS3Image with CurrentPreset 3 gives EQS3ImageDown,
    // and with any other preset EQS3ImageUp.
    for (int n = 1; n <= 4; ++n) {
        if (kPresetImages[n - 1] == control)
            return std::wstring(control.substr(0, 4)) +
                   (n == s.CurrentPreset ? L"ImageDown" : L"ImageUp");
    }
    if (control == L"D3AlphaImage") return LinkModeKey(L"D3Alpha", s.AlphaLinkMode);
    if (control == L"D3BetaImage") return LinkModeKey(L"D3Beta", s.BetaLinkMode);
    if (control == L"EffectPicImage") {
        const EffectControls* effect = EffectOf(s.CurrentEffect);
        // An empty key results when the current effect matches no entry in kEffects.
        return effect != nullptr ? std::wstring(effect->picture) : std::wstring();
    }
    // A control not handled above falls through to its own name, which is the key the
    // named-picture pass uses.
    return std::wstring(control);
}

std::wstring_view EffectButtonRecordKey(const MainFormState& s, int effect) {
    const EffectControls* e = EffectOf(effect);
    // An effect outside kEffects yields an empty view. A non-empty view refers to the effect
    // table's string.
    if (e == nullptr) return {};
    return effect == s.CurrentEffect ? e->downKey : e->upKey;
}

}  // namespace panel::shell
