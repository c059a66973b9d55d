/*
 * Shows and sets the sound effect, the microphone gain, boost and mute, and the LED, keeping the
 * state, the skin pictures and the device in step. Effect n (1 to 5) uses the image and label
 * tagged kFirstEffect + n - 1 and the n-th entry of kEffects. The device is given n - 1.
 * Microphone values read from the device replace the state only when the read succeeds, and what
 * is on screen is then drawn from the state. A gain change therefore writes to the device, reads
 * the value back, shows it and places the knob, in that order.
 */
#include "panel/sound/effects_mic_led.h"

#include <array>
#include <string>

#include "panel/device/audio_endpoint.h"
#include "panel/device/ext_channel.h"
#include "panel/device/feature_writes.h"
#include "panel/main_window.h"
#include "panel/model/appearance.h"
#include "panel/model/panel_context.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/toggles.h"
#include "platform/text.h"

namespace panel::sound {

namespace {

// Picture families of the effects 1..5: the button record and the effect record.
struct EffectKeys {
    const wchar_t* button;  // + "ImageUp" / "ImageDown"
    const wchar_t* effect;  // + "UpImage" / "DownImage"
    const wchar_t* picture;
};
// Index n - 1 holds effect n.
constexpr std::array<EffectKeys, 5> kEffects = {{
    {L"EffectButtonNon", L"EffectNon", L"EffectPicNonImage"},
    {L"EffectButtonTheater", L"EffectTheater", L"EffectPicTheaterImage"},
    {L"EffectButtonBathroom", L"EffectBathroom", L"EffectPicBathroomImage"},
    {L"EffectButtonLivingroom", L"EffectLivingroom", L"EffectPicLivingroomImage"},
    {L"EffectButtonStoneGallery", L"EffectStoneGallery", L"EffectPicStoneGalleryImage"},
}};

// Whether a microphone read gave a value: 0 on the Core Audio path, 1 on the mixer path.
bool MicReadDone(const device::DeviceState& device, int result) {
    // The value that means success depends on the OS class, so each read's result is compared
    // against that value.
    return result == (device.OsClass >= device::kOsClassVista ? 0 : 1);
}

}  // namespace

void ShowEffect(model::PanelContext& form) {
    const int current = form.State().CurrentEffect;
    model::Appearance& look = form.Look();
    for (int n = 1; n <= 5; ++n) {
        const EffectKeys& keys = kEffects[n - 1];
        const bool on = n == current;
        const int tag = tags::kFirstEffect + n - 1;
        // Each tagged image is given both the button family and the effect family of pictures,
        // Down for the current effect and Up for the others.
        if (auto* button = model::FindTagged<ui::TImage>(form, tag, L"TImage")) {
            look.ShowSkinPicture(form, *button,
                                 std::wstring(keys.button) + (on ? L"ImageDown" : L"ImageUp"));
            look.ShowSkinPicture(form, *button,
                                 std::wstring(keys.effect) + (on ? L"DownImage" : L"UpImage"));
        }
        if (auto* label = model::FindTagged<ui::TLabel>(form, tag, L"TLabel"))
            look.ShowRowCaptionColour(form, *label, L"EffectNonLabel", on);
    }
    // A current effect outside 1 to 5 leaves every button up and does not change the effect
    // picture.
    if (current >= 1 && current <= 5)
        ShowPicture(form, L"EffectPicImage", kEffects[current - 1].picture);
}

int SelectEffectNumber(model::PanelContext& form, int effect) {
    auto& state = form.State();
    // The state and the display change before the device is written, so they keep the new effect
    // even when the write fails; the write's result is returned.
    state.CurrentEffect = effect;
    ShowEffect(form);
    // The device counts from 0: effect 3 is sent as 2.
    return device::ExtSetEffect(form.Api(), state.Device, static_cast<std::uint32_t>(effect - 1));
}

void SetMicGain(model::PanelContext& form, unsigned percent) {
    (void)device::SetMicVolume(form.Api(), form.State().Device, percent);
    ShowMicGain(form);
}

void ShowMicGain(model::PanelContext& form) {
    auto& state = form.State();
    unsigned percent = 0;
    if (MicReadDone(state.Device, device::GetMicVolume(form.Api(), state.Device, percent)))
        state.MicGainPercent = percent;
    if (auto* label = model::Find<ui::TLabel>(form, L"MicValueLabel"))
        label->SetCaption(platform::text::Decimal(state.MicGainPercent));
    PlaceMicKnob(form);
}

void PlaceMicKnob(model::PanelContext& form) {
    const auto& state = form.State();
    auto* knob = model::Find<ui::TImage>(form, L"MicSliderImage");
    if (knob == nullptr) return;
    knob->SetTop(MicTopFromPercent(state.MicGainPercent, state.Skin.geometry.micTop,
                                   state.Skin.geometry.micTravel));
    if (auto* bar = model::Find<ui::TImage>(form, L"MicBarDownImage")) {
        // Auto-sizing is turned off so that the height set next is kept.
        bar->SetAutoSize(false);
        // The bar reaches down to the knob's bottom: for a knob top of 232, a knob height of 20
        // and a bar top of 112, the height is 140.
        bar->SetHeight(knob->Top() + knob->Height() - bar->Top());
    }
}

void ShowMicSwitches(model::PanelContext& form) {
    auto& state = form.State();
    int value = 0;
    if (MicReadDone(state.Device, device::GetMicBoost(form.Api(), state.Device, value)))
        state.MicBoost = value;
    if (MicReadDone(state.Device, device::GetMicMute(form.Api(), state.Device, value)))
        state.MicMute = value;
    ShowFlag(form, tags::kMicBoost);
    ShowFlag(form, tags::kMicMute);
}

int SetMicBoostFlag(model::PanelContext& form) {
    // Sends the boost flag the state holds and returns the device call's result.
    return device::SetMicBoost(form.Api(), form.State().Device, form.State().MicBoost);
}

int SetMicMuteFlag(model::PanelContext& form) {
    return device::SetMicMute(form.Api(), form.State().Device, form.State().MicMute);
}

int SetLed(model::PanelContext& form) {
    // The LED is written through the HID interface, not the audio endpoint.
    return device::WriteLed(form.Api().hid, form.State().Device, form.State().LedOn);
}

}  // namespace panel::sound
