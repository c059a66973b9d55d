// Applying the current language's caption records to the main window's labels.
#pragma once

#include <string_view>

#include "panel/model/caption_records.h"

namespace ui {
class TLabel;
}

namespace panel::model {
class PanelContext;
struct MainFormState;
}  // namespace panel::model

namespace panel::shell {

// Font sizes are scaled by the screen's density: 96 dpi 1.0 on Vista or later (OsClass 6),
// else 0.9; 120 dpi 0.8, else 0.72; 144 dpi 0.6664; any other density 1.0.
double ScreenFactor(int dpi, int osClass);
// points x factor, rounded to the nearest integer, ties to even.
int ScaledFontSize(int points, double factor);

// The label's font colour: normal (true) or selected (false) colour of the record, else the
// global default, else unchanged. A record without a colour takes the global one.
void ApplyCaptionColour(const model::GlobalFont& global, model::CaptionRecord& record,
                        ui::TLabel& label, bool normal);

// One record onto one label: text (empty or "(null)" hides it), colour, font name, scaled
// size and the given position and size.
void ApplyCaptionRecord(model::PanelContext& form, model::CaptionRecord& record, ui::TLabel& label,
                        bool normal);

// The caption key whose record a label shows: DeviceActiveLabel by the device state, the
// others by the caption key table; empty for a label no key names.
std::wstring_view CaptionKeyOf(const model::MainFormState& state, std::wstring_view label);

// Every caption of the main window (normal colour, except the selected page, preset and effect
// and the switched-on toggles), the preset name in SXLabel, the microphone percentage in
// MicValueLabel, and the page label row along the page separators when they show.
void ApplyCaptions(model::PanelContext& form);

}  // namespace panel::shell
