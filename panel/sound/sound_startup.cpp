/*
 * Steps of the sound state at start-up and shutdown. InitEqDefaults rebuilds the configuration
 * image from the chip's default EQ record. InitThreeDAndEffect then unpacks its 3D record from
 * that image, so the 3D values shown depend on the first step. ReturnToNeutral resets both pages
 * and writes the neutral flags to the chip, discarding each write's result.
 */
#include "panel/sound/sound_startup.h"

#include "panel/device/config_image.h"
#include "panel/device/feature_writes.h"
#include "panel/model/panel_context.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/three_d.h"
#include "panel/sound/toggles.h"

namespace panel::sound {

void InitEqDefaults(model::PanelContext& form) {
    auto& state = form.State();
    state.Device.CurrentEq = device::DefaultEqRecord();
    device::ResetConfigImage(state.Device.Image, state.Device.CurrentEq);
    for (auto& preset : state.SliderOffsets)
        preset.fill(state.Skin.geometry.eqTravel / 2);
    state.EqEnable = 0;
    for (int preset = 1; preset <= 4; ++preset)
        ShowPreset(form, preset);
}

void InitThreeDAndEffect(model::PanelContext& form) {
    auto& state = form.State();
    (void)device::Unpack3DRecord(state.Device.Image, state.Device.CurrentThreeD);
    state.ThreeDEnable = 0;
    state.FbmOn = 1;
    ShowThreeDRecord(form);
    ShowFlag(form, 8);
    ShowFlag(form, 13);
    state.CurrentEffect = 1;
    ShowEffect(form);
}

void ReturnToNeutral(model::PanelContext& form) {
    auto& hid = form.Api().hid;
    auto& device = form.State().Device;
    ResetEqPage(form);
    (void)device::WriteEqBypass(hid, device, 0);
    (void)device::WriteDspEnable(hid, device, 0);
    ResetThreeDPage(form);
    (void)SetFbm(form, 1);
    (void)device::Write3DEnable(hid, device, 0);
    (void)device::Write3DPath(hid, device, 0);
}

}  // namespace panel::sound
