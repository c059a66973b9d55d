/*
 * Moves the 3D page's coefficients between the knob images and the device state's current 3D
 * record, and sends that record, the 3D enable flag or FBM through the device writes. A knob's
 * image Top is the coefficient's on-screen form, converted with ThreeDValueFromTop and
 * ThreeDTopFromValue using the skin's eqTravel. The alpha and beta link modes live in the form
 * state: AdvanceLinkMode cycles them and FollowLinkedKnob uses them to move the other channel's
 * knob. The enable and reset writes only run when SyncOn is 1.
 */
#include "panel/sound/three_d.h"

#include <string>

#include "panel/device/config_image.h"
#include "panel/device/feature_writes.h"
#include "panel/device/hid_channel.h"
#include "panel/main_window.h"
#include "panel/model/appearance.h"
#include "panel/model/panel_context.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/sound_controls.h"
#include "panel/sound/toggles.h"
#include "platform/text.h"

namespace panel::sound {

namespace {

// These values index kThreeDKnobs and kThreeDLabels, and a left knob plus 2 is the same
// coefficient on the right, which FollowLinkedKnob relies on.
enum Knob { kLBeta, kLAlpha, kRBeta, kRAlpha };

int KnobValue(model::PanelContext& form, Knob knob) {
    auto* image = model::Find<ui::TImage>(form, kThreeDKnobs[knob]);
    // A missing knob image reads as if it sat at k3DKnobTop.
    const int top = image != nullptr ? image->Top() : k3DKnobTop;
    return ThreeDValueFromTop(top, form.State().Skin.geometry.eqTravel);
}

void PlaceKnob(model::PanelContext& form, Knob knob, int value) {
    if (auto* image = model::Find<ui::TImage>(form, kThreeDKnobs[knob]))
        image->SetTop(ThreeDTopFromValue(value, form.State().Skin.geometry.eqTravel));
}

// Coefficients keep their low byte, as the record's one-byte fields do; a value outside
// 0..15 is then refused by the coefficient write.
std::uint8_t Coefficient(int value) {
    return static_cast<std::uint8_t>(value);
}

// The link-mode pictures by mode 0 Indep, 1 Dep, 2 Inv.
constexpr const wchar_t* kAlphaModeKeys[] = {L"D3AlphaIndepImage", L"D3AlphaDepImage",
                                             L"D3AlphaInvImage"};
constexpr const wchar_t* kBetaModeKeys[] = {L"D3BetaIndepImage", L"D3BetaDepImage",
                                            L"D3BetaInvImage"};

}  // namespace

int SetThreeDEnable(model::PanelContext& form) {
    auto& state = form.State();
    // The EQ record takes the flag whether or not SyncOn is set; only the write depends on it.
    state.Device.CurrentEq.threeD = state.ThreeDEnable;
    if (state.Device.SyncOn != 1) return 0;
    return device::Write3DEnable(form.Api().hid, state.Device, state.ThreeDEnable);
}

int SetFbm(model::PanelContext& form, int fbm) {
    return device::WriteFbm(form.Api().hid, form.State().Device, fbm);
}

int ApplyThreeDSliders(model::PanelContext& form, ThreeDSide side) {
    auto& state = form.State();
    // Only one side's fields change, but the whole record goes to WriteThreeD, the other side as
    // it was.
    device::ThreeDRecord& record = state.Device.CurrentThreeD;
    if (side == ThreeDSide::Left) {
        record.leftBeta = Coefficient(KnobValue(form, kLBeta));
        record.leftAlpha = Coefficient(KnobValue(form, kLAlpha));
    } else {
        record.rightBeta = Coefficient(KnobValue(form, kRBeta));
        record.rightAlpha = Coefficient(KnobValue(form, kRAlpha));
    }
    // SyncOn is passed to the write rather than tested here.
    return device::WriteThreeD(form.Api().hid, state.Device, state.Device.SyncOn);
}

void ShowThreeDValues(model::PanelContext& form) {
    // Values come from the knob positions, not the record, so the labels match the knobs even
    // before the record is applied.
    for (int knob = kLBeta; knob <= kRAlpha; ++knob)
        if (auto* label = model::Find<ui::TLabel>(form, kThreeDLabels[knob]))
            label->SetCaption(platform::text::Decimal(KnobValue(form, static_cast<Knob>(knob))));
}

void ShowThreeDRecord(model::PanelContext& form) {
    const device::ThreeDRecord& record = form.State().Device.CurrentThreeD;
    PlaceKnob(form, kLBeta, record.leftBeta);
    PlaceKnob(form, kLAlpha, record.leftAlpha);
    PlaceKnob(form, kRBeta, record.rightBeta);
    PlaceKnob(form, kRAlpha, record.rightAlpha);
    ShowThreeDValues(form);
}

void AdvanceLinkMode(model::PanelContext& form, int tag) {
    auto& state = form.State();
    // Any tag other than kAlphaLink is treated as beta.
    const bool alpha = tag == tags::kAlphaLink;
    int& mode = alpha ? state.AlphaLinkMode : state.BetaLinkMode;
    // A negative mode becomes 0, otherwise it cycles 0, 1, 2, 0; for example 2 gives (2+1)%3 = 0.
    // This keeps it within the three-entry key arrays.
    mode = mode < 0 ? 0 : (mode + 1) % 3;
    const std::wstring image = alpha ? L"D3AlphaImage" : L"D3BetaImage";
    if (auto* control = model::Find<ui::TImage>(form, image))
        form.Look().LoadLinkModePicture(form, *control,
                                        alpha ? kAlphaModeKeys[mode] : kBetaModeKeys[mode]);
}

void FollowLinkedKnob(model::PanelContext& form, int tag) {
    const int knob = tag - tags::kFirstThreeD;
    if (knob < kLBeta || knob > kRAlpha) return;
    const bool alpha = knob == kLAlpha || knob == kRAlpha;
    const int mode = alpha ? form.State().AlphaLinkMode : form.State().BetaLinkMode;
    // Pairs 0 with 2 and 1 with 3; for example knob 1 (kLAlpha) gives 3 (kRAlpha).
    const int partner = knob < kRBeta ? knob + 2 : knob - 2;
    auto* moved = model::Find<ui::TImage>(form, kThreeDKnobs[knob]);
    auto* other = model::Find<ui::TImage>(form, kThreeDKnobs[partner]);
    if (moved == nullptr || other == nullptr) return;
    // Only the partner's image moves; the record is updated later from the knob positions.
    if (mode == 1) other->SetTop(moved->Top());
    if (mode == 2) other->SetTop(kThreeDMirror - moved->Top());
}

void ResetThreeDPage(model::PanelContext& form) {
    auto& state = form.State();
    device::ConfigImage defaults{};
    const auto& table = device::ChipDefaultTable();
    // The default table must not be longer than ConfigImage.
    std::copy(table.begin(), table.end(), defaults.begin());
    (void)device::Unpack3DRecord(defaults, state.Device.CurrentThreeD);
    state.FbmOn = 1;
    // FBM is set on in both the toggle flag and the record.
    state.Device.CurrentThreeD.fbm = 1;
    ShowThreeDRecord(form);
    ShowFlag(form, tags::kFbm);
    if (state.Device.SyncOn != 1) return;
    auto& hid = form.Api().hid;
    device::HidHandle handle = device::HidOpen(hid, state.Device.VendorId, state.Device.ProductId);
    // If the device does not open, the local reset stays but nothing is sent.
    if (!handle) return;
    // Commits only after the record write returns 0.
    if (device::Write3DRecord(hid, handle.get(), state.Device.CurrentThreeD) == 0)
        (void)device::HidCommit(hid, handle.get());
}

}  // namespace panel::sound
