/*
 * Maps each two-state control's tag to its images, caption and the int field of MainFormState it
 * holds, and redraws the control from that field. FindToggle searches the table; FlipToggle and
 * ShowFlag both draw through Show, which picks the Down picture when on and the Up picture when
 * off, and colours the caption. The device indicators are drawn the same way from DeviceActive,
 * without a table entry.
 */
#include "panel/sound/toggles.h"

#include <array>

#include "panel/main_window.h"
#include "panel/model/panel_context.h"

namespace panel::sound {

namespace {

using S = model::MainFormState;

// FindToggle returns the first entry with a matching tag, so each tag should appear once. The LED
// entry has no caption.
constexpr std::array<ToggleControl, 11> kToggles = {{
    {tags::kEqEnable, L"EQEQENImage", L"EQEQENImageUp", L"EQEQENImageDown", L"EQEQENLabel",
     &S::EqEnable},
    {tags::kThreeDEnable, L"EQ3DENImage", L"EQ3DENImageUp", L"EQ3DENImageDown", L"EQ3DENLabel",
     &S::ThreeDEnable},
    {tags::kFbm, L"D3FBMImage", L"D3FBMImageUp", L"D3FBMImageDown", L"D3FBMLabel", &S::FbmOn},
    {tags::kMicBoost, L"MicBoostImage", L"MicBoostImageUp", L"MicBoostImageDown", L"MicBoostLabel",
     &S::MicBoost},
    {tags::kMicMute, L"MicMuteImage", L"MicMuteImageUp", L"MicMuteImageDown", L"MicMuteLabel",
     &S::MicMute},
    {tags::kVirtualEnable, L"VirtualEnableImage", L"VirtualEnableImageUp",
     L"VirtualEnableImageDown", L"VirtualENLabel", &S::Virtual7ch1Enable},
    {tags::kRotateCW, L"VirtualClockwiseImage", L"VirtualClockwiseUpImage",
     L"VirtualClockwiseDownImage", L"VirtualClockwiseLabel", &S::RotateCW},
    {tags::kRotateCCW, L"VirtualCounterclockwiseImage", L"VirtualCounterclockwiseUpImage",
     L"VirtualCounterclockwiseDownImage", L"VirtualCounterclockwiseLabel", &S::RotateCCW},
    {tags::kLed, L"LEDImage", L"LedImageUp", L"LedImageDown", nullptr, &S::LedOn},
    {tags::kNarrow, L"VirtualNarrowImage", L"VirtualNarrowUpImage", L"VirtualNarrowDownImage",
     L"VirtualNarrowLabel", &S::NarrowOn},
    {tags::kEnlarge, L"VirtualEnlargeImage", L"VirtualEnlargeUpImage", L"VirtualEnlargeDownImage",
     L"VirtualEnlargeLabel", &S::EnlargeOn},
}};

// The picture of a two-state control; a record without a file keeps the old picture.
void ShowState(model::PanelContext& form, const wchar_t* image, const wchar_t* upKey,
               const wchar_t* downKey, bool on) {
    const std::wstring key = on ? downKey : upKey;
    // When the skin gives no file for the key, the current picture stays.
    if (PictureGiven(form, key)) ShowPicture(form, image, key);
}

void Show(model::PanelContext& form, const ToggleControl& toggle, bool on) {
    ShowState(form, toggle.image, toggle.upKey, toggle.downKey, on);
    if (toggle.label != nullptr) ShowColour(form, toggle.label, on);
}

}  // namespace

const ToggleControl* FindToggle(int tag) {
    for (const ToggleControl& toggle : kToggles)
        if (toggle.tag == tag) return &toggle;
    return nullptr;
}

int FlipToggle(model::PanelContext& form, int tag) {
    const ToggleControl* toggle = FindToggle(tag);
    // For an unknown tag the state is unchanged and the result is 0, the same as a toggle turned
    // off.
    if (toggle == nullptr) return 0;
    // The pointer to member selects the field within this form's state.
    int& flag = form.State().*(toggle->flag);
    // Any nonzero value becomes 0, and 0 becomes 1.
    flag = flag == 0 ? 1 : 0;
    Show(form, *toggle, flag != 0);
    return flag;
}

void ShowFlag(model::PanelContext& form, int tag) {
    if (const ToggleControl* toggle = FindToggle(tag))
        Show(form, *toggle, form.State().*(toggle->flag) != 0);
}

void ShowDeviceIndicators(model::PanelContext& form) {
    const bool active = form.State().DeviceActive != 0;
    // The in and out images always show opposite states.
    ShowState(form, L"DeviceInImage", L"DeviceActiveUpImage", L"DeviceActiveDownImage", active);
    ShowState(form, L"DeviceOutImage", L"DeviceUnActiveUpImage", L"DeviceUnActiveDownImage",
              !active);
}

}  // namespace panel::sound
