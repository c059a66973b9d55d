// The five-band equaliser: its enable, the four presets kept in the configuration image, the
// knob of each band and the RESET of the EQ page. Results are 0 or the number of the failing
// step; the callers on the window ignore them.
#pragma once

#include <string>
#include <vector>

#include "panel/sound/sound_display.h"

namespace panel::sound {

// The EQ record's bypass flag from EqEnable; with SyncOn, the EQ-bypass write (register 0x129
// bit 7, then the commit). Without SyncOn no report is sent (result 0).
int SetEqEnable(model::PanelContext& form);
// The band of knob `tag` (29..33) from the knob's position into the current record; with
// SyncOn written to the chip. 1 no device, else 0 or the failing step of the band write.
int ApplyBand(model::PanelContext& form, int tag);
// Places the five knobs, lower bars and value labels from preset n of the store, then shows
// EQ-EN.
void ShowPreset(model::PanelContext& form, int preset);
// Packs the current record into the store at the current preset.
void StoreCurrentPreset(model::PanelContext& form);
// Preset n becomes current: pictures, captions, the record (written with SyncOn unless a
// profile is being saved), knobs, EQ enable and 3D enable.
void SelectPreset(model::PanelContext& form, int preset);
// RESET of the EQ page. 0 done; 2 packing failed; 3 no device; 4 EQ record write failed.
int ResetEqPage(model::PanelContext& form);

}  // namespace panel::sound
