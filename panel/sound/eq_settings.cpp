/*
 * Keeps the five-band equaliser in step between the knobs, the current EQ record and the four
 * preset slots packed into the configuration image. A knob's position becomes a band code in
 * Device.CurrentEq, and StoreCurrentPreset packs that record into the current preset's slot.
 * ShowPreset goes the other way, from a slot to knob tops, bars and hex captions. SelectPreset
 * highlights the chosen preset, writes it, shows it and resends the EQ and 3D enables. ResetEqPage
 * fills the record from the default profile or the built-in default, packs and shows it, then
 * resends every band.
 */
#include "panel/sound/eq_settings.h"

#include "panel/device/config_image.h"
#include "panel/device/feature_writes.h"
#include "panel/device/hid_channel.h"
#include "panel/main_window.h"
#include "panel/model/appearance.h"
#include "panel/model/panel_context.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_controls.h"
#include "panel/sound/three_d.h"
#include "panel/sound/toggles.h"
#include "platform/text.h"

namespace panel::sound {

namespace {

// Presets run 1 to 4. Each function below checks this before using a preset slot or indexing the
// preset arrays with preset - 1.
bool ValidPreset(int preset) {
    return preset >= 1 && preset <= 4;
}

// The lower bar below a knob reaches the knob's bottom edge.
void StretchBarToKnob(ui::TImage* bar, const ui::TImage& knob) {
    if (bar == nullptr) return;
    bar->SetAutoSize(false);
    // The bar runs from its own top to the knob's bottom edge. A knob at top 120 and 20 high over
    // a bar at top 100 gives a bar 40 high. AutoSize is turned off first so the height set here
    // stands.
    bar->SetHeight(knob.Top() + knob.Height() - bar->Top());
}

}  // namespace

int SetEqEnable(model::PanelContext& form) {
    auto& state = form.State();
    // Bypass is the inverse of EqEnable: 0 gives bypass 1, and any other value gives 0. The record
    // changes even when nothing is sent, so a later record write or pack carries the flag.
    state.Device.CurrentEq.bypass = state.EqEnable == 0 ? 1 : 0;
    // Without SyncOn only the in-memory record changes.
    if (state.Device.SyncOn != 1) return 0;
    return device::WriteEqBypass(form.Api().hid, state.Device, state.EqEnable);
}

int ApplyBand(model::PanelContext& form, int tag) {
    auto& state = form.State();
    // The tag is turned into a band index, and a tag outside the five bands returns 1 before
    // anything changes.
    const int band = tag - tags::kFirstBand;
    if (band < 0 || band >= device::kBandCount) return 1;
    auto* knob = model::Find<ui::TImage>(form, kBandKnobs[band]);
    if (knob == nullptr) return 1;
    // The knob's offset below eqTop becomes the band code. A knob at the top gives 4095, one
    // halfway down gives the flat 1024, and one at the bottom gives 0.
    state.Device.CurrentEq.band[band] =
        BandCodeFromOffset(knob->Top() - state.Skin.geometry.eqTop, state.Skin.geometry.eqTravel);
    // Whether a report goes out depends on the SyncOn value passed here.
    return device::WriteBand(form.Api().hid, state.Device, band, state.Device.SyncOn,
                             state.EqEnable);
}

void ShowPreset(model::PanelContext& form, int preset) {
    auto& state = form.State();
    if (!ValidPreset(preset)) return;
    device::EqRecord stored;
    (void)device::UnpackEqRecord(state.Device.Image, device::PresetSlot(preset), stored);
    for (int band = 0; band < device::kBandCount; ++band) {
        const std::uint16_t code = stored.band[band];
        auto* knob = model::Find<ui::TImage>(form, kBandKnobs[band]);
        if (knob != nullptr) {
            // The knob top is eqTop plus the offset for the code. Code 1024 places the knob half
            // the travel below eqTop.
            knob->SetTop(OffsetFromBandCode(code, state.Skin.geometry.eqTravel) +
                         state.Skin.geometry.eqTop);
            // The bar is stretched after the knob moves, so it reaches the new bottom edge.
            StretchBarToKnob(model::Find<ui::TImage>(form, kBandBars[band]), *knob);
        }
        if (auto* label = model::Find<ui::TLabel>(form, kBandLabels[band]))
            label->SetCaption(platform::text::Hex(code, 1, false));
    }
    ShowFlag(form, tags::kEqEnable);
}

void StoreCurrentPreset(model::PanelContext& form) {
    auto& state = form.State();
    if (!ValidPreset(state.CurrentPreset)) return;
    (void)device::PackEqRecord(state.Device.Image, device::PresetSlot(state.CurrentPreset),
                               state.Device.CurrentEq);
}

void SelectPreset(model::PanelContext& form, int preset) {
    auto& state = form.State();
    if (!ValidPreset(preset)) return;
    state.CurrentPreset = preset;
    // All four preset buttons are redrawn, so only the chosen one shows its Down picture and
    // highlighted caption.
    for (int i = 1; i <= 4; ++i) {
        const std::wstring image = kPresetImages[i - 1];
        ShowPicture(form, image, image + (i == preset ? L"Down" : L"Up"));
        if (auto* label = model::Find<ui::TLabel>(form, kPresetLabels[i - 1]))
            form.Look().ShowRowCaptionColour(form, *label, kPresetLabels[0], i == preset);
    }
    auto* sx = model::Find<ui::TLabel>(form, L"SXLabel");
    auto* chosen = model::Find<ui::TLabel>(form, kPresetLabels[preset - 1]);
    // SXLabel repeats the chosen preset's caption.
    if (sx != nullptr && chosen != nullptr) sx->SetCaption(chosen->Caption());
    (void)device::WritePreset(form.Api().hid, state.Device, preset);
    // The knobs come from the packed slot, not from CurrentEq. After that the EQ and 3D enables
    // are resent through their own functions.
    ShowPreset(form, preset);
    (void)SetEqEnable(form);
    (void)SetThreeDEnable(form);
}

int ResetEqPage(model::PanelContext& form) {
    auto& state = form.State();
    auto& hid = form.Api().hid;
    if (state.DefaultIni != 0) {
        // SyncOn is forced to 0 when the device is inactive, and it is not restored in this
        // function.
        if (state.DeviceActive == 0) state.Device.SyncOn = 0;
        (void)device::WriteDspEnable(hid, state.Device, state.EqEnable);
        (void)device::Write3DPath(hid, state.Device, state.ThreeDEnable);
        ApplyDefaultPresetLine(form);
        (void)device::WriteDspEnable(hid, state.Device, state.EqEnable);
    } else {
        // Without a default profile the built-in default record replaces the current one.
        state.Device.CurrentEq = device::DefaultEqRecord();
    }
    // An invalid current preset or a failed pack returns 2 before the knobs move.
    if (!ValidPreset(state.CurrentPreset) ||
        device::PackEqRecord(state.Device.Image, device::PresetSlot(state.CurrentPreset),
                             state.Device.CurrentEq) != 0)
        return 2;
    ShowPreset(form, state.CurrentPreset);
    int result = 0;
    {
        // The handle lives only in this block, so it is released before SetThreeDEnable runs.
        device::HidHandle handle =
            device::HidOpen(hid, state.Device.VendorId, state.Device.ProductId);
        if (!handle) {
            // With no device the result is 3, but the 3D enable below still runs.
            result = 3;
        } else if (state.Device.SyncOn == 1) {
            // ApplyBand reads knob positions, so it must follow ShowPreset above, which placed the
            // knobs from the new record.
            for (int band = 0; band < device::kBandCount; ++band)
                (void)ApplyBand(form, tags::kFirstBand + band);
            // A failure in either the record write or the commit gives 4.
            if (device::WriteEqRecord(hid, handle.get(), state.Device.CurrentEq) != 0 ||
                device::HidCommit(hid, handle.get()) != 0)
                result = 4;
        }
    }
    (void)SetThreeDEnable(form);
    return result;
}

}  // namespace panel::sound
