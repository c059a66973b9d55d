/*
 * Turns language caption records into label text, colour, font and position on the main window.
 * ApplyCaptions walks the caption key table and finds each label's record through CaptionKeyOf. It
 * takes the selected colour for switched-on toggles and for the current page, preset and effect,
 * and scales font sizes by ScreenFactor. It then fills the preset and microphone values and lays
 * out the page label row again, using the widths just applied.
 */
#include "panel/shell/caption_apply.h"

#include <cmath>
#include <string>

#include "panel/model/panel_context.h"
#include "panel/shell/language_keys.h"
#include "panel/shell/page_controls.h"
#include "platform/text.h"

namespace panel::shell {
namespace {

// Labels shown in their selected colour while a setting is on.
bool SelectedBySetting(const model::MainFormState& s, std::wstring_view label) {
    // Each toggle pairs a label with a pointer to the int field that switches it on; any non-zero
    // value counts as on.
    struct Toggle {
        std::wstring_view label;
        int model::MainFormState::*setting;
    };
    static constexpr Toggle kToggles[] = {
        {L"EQEQENLabel", &model::MainFormState::EqEnable},
        {L"EQ3DENLabel", &model::MainFormState::ThreeDEnable},
        {L"D33DENLabel", &model::MainFormState::ThreeDEnable},
        {L"D3FBMLabel", &model::MainFormState::FbmOn},
        {L"MicBoostLabel", &model::MainFormState::MicBoost},
        {L"MicMuteLabel", &model::MainFormState::MicMute},
        {L"VirtualENLabel", &model::MainFormState::Virtual7ch1Enable},
        {L"VirtualClockwiseLabel", &model::MainFormState::RotateCW},
        {L"VirtualCounterclockwiseLabel", &model::MainFormState::RotateCCW},
        {L"VirtualEnlargeLabel", &model::MainFormState::EnlargeOn},
        {L"VirtualNarrowLabel", &model::MainFormState::NarrowOn},
    };
    for (const Toggle& t : kToggles) {
        if (t.label == label) return s.*t.setting != 0;
    }
    // A label that is not in the table is selected when it is the label of the current page,
    // preset or effect.
    return label == PageLabelName(s.CurrentPage) || label == PresetLabelName(s.CurrentPreset) ||
           label == EffectLabelName(s.CurrentEffect);
}

// The page labels in a row, each 5 pixels right of the separator before it.
void LayOutPageLabels(model::PanelContext& form) {
    auto* bevel2 = model::Find<ui::TBevel>(form, L"Bevel2");
    if (bevel2 == nullptr || !bevel2->Visible()) return;
    const wchar_t* kRow[] = {L"PageEQLabel",  L"Bevel2", L"PageEffectLabel",    L"Bevel3",
                             L"PageMicLabel", L"Bevel4", L"PageVirtual7p1Label"};
    auto* eq = model::Find<ui::TLabel>(form, kRow[0]);
    if (eq == nullptr) return;
    const int top = eq->Top();
    ui::TControl* previous = eq;
    for (std::size_t i = 1; i < std::size(kRow); ++i) {
        auto* control = model::Find<ui::TControl>(form, kRow[i]);
        // A missing control stops the row there, and the later controls keep their places.
        if (control == nullptr) return;
        // Odd indexes are separators and even ones labels. For example, a label at left 10 and
        // width 60 puts Bevel2 at 70 and PageEffectLabel at 75.
        if (i % 2 == 1) {  // a separator at the right edge of the label before it
            control->SetBounds(previous->Left() + previous->Width(), top, control->Width(),
                               control->Height());
        } else {
            control->SetLeft(previous->Left() + 5);
        }
        previous = control;
    }
}

}  // namespace

double ScreenFactor(int dpi, int osClass) {
    const bool vista = osClass == 6;
    switch (dpi) {
        case 96:
            return vista ? 1.0 : 0.9;
        case 120:
            return vista ? 0.8 : 0.72;
        case 144:
            return 0.6664;
        default:
            return 1.0;
    }
}

// Example: 5 points at 96 dpi before Vista gives 5 x 0.9 = 4.5, which rounds to 4; 12 points at
// 120 dpi gives 8.64, which rounds to 9.
int ScaledFontSize(int points, double factor) {
    return static_cast<int>(std::nearbyint(points * factor));  // the default mode: ties to even
}

void ApplyCaptionColour(const model::GlobalFont& global, model::CaptionRecord& record,
                        ui::TLabel& label, bool normal) {
    foundation::TextEntry& e = record.entry;
    // A missing colour is filled from the global one and stored in the record itself, so later
    // calls find it already set.
    if (!e.colourUp && global.colorUp != model::kNoColour) e.colourUp = global.colorUp;
    if (!e.colourDown && global.colorDown != model::kNoColour) e.colourDown = global.colorDown;
    const std::optional<std::int32_t>& colour = normal ? e.colourUp : e.colourDown;
    const int fallback = normal ? global.colorUp : global.colorDown;
    if (colour)
        label.SetFontColor(static_cast<ui::TColor>(*colour));
    else if (fallback != model::kNoColour)
        label.SetFontColor(static_cast<ui::TColor>(fallback));
}

void ApplyCaptionRecord(model::PanelContext& form, model::CaptionRecord& record, ui::TLabel& label,
                        bool normal) {
    const model::GlobalFont& global = form.State().Language.global;
    const foundation::TextEntry& e = record.entry;
    // When the caption is hidden its text is not changed, so the label keeps its old text.
    if (!foundation::HidesCaption(e.text)) {
        label.Show();
        label.SetCaption(e.text);
    } else {
        label.Hide();
    }
    ApplyCaptionColour(global, record, label, normal);
    if (e.fontName)
        label.SetFontName(*e.fontName);
    else if (!global.font.empty())
        label.SetFontName(global.font);
    // A record's size wins over the global one. With neither, the size is left alone and the
    // screen is not queried.
    const int size = e.fontSize ? *e.fontSize : global.fontSize;
    if (e.fontSize || global.fontSize != model::kNoFontSize) {
        const platform::ScreenInfo screen = form.Api().environment.Screen();
        label.SetFontSize(
            ScaledFontSize(size, ScreenFactor(screen.dpi, form.State().Device.OsClass)));
    }
    if (e.left) label.SetLeft(*e.left);
    if (e.top) label.SetTop(*e.top);
    if (e.width) label.SetWidth(*e.width);
    if (e.height) label.SetHeight(*e.height);
}

std::wstring_view CaptionKeyOf(const model::MainFormState& state, std::wstring_view label) {
    if (label == L"DeviceActiveLabel") {
        switch (state.DeviceKind) {
            case model::DeviceStateKind::Active:
                return L"LabelActive";
            case model::DeviceStateKind::NoDriver:
                return L"LabelUnDriver";
            case model::DeviceStateKind::Inactive:
                break;
        }
        return L"LabelUnactive";
    }
    for (const CaptionKey& key : kCaptionKeys) {
        if (key.target == label) return key.name;
    }
    return {};
}

void ApplyCaptions(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    for (const CaptionKey& key : kCaptionKeys) {
        auto* label = model::Find<ui::TLabel>(form, std::wstring(key.target));
        // The table lists DeviceActiveLabel under three keys, and only the key that matches the
        // current device state passes. Labels missing from the window and keys the language lacks
        // are skipped.
        if (label == nullptr || CaptionKeyOf(s, key.target) != key.name) continue;
        auto it = s.Language.captions.find(key.name);
        if (it == s.Language.captions.end()) continue;
        ApplyCaptionRecord(form, it->second, *label, !SelectedBySetting(s, key.target));
    }
    if (auto* sx = model::Find<ui::TLabel>(form, L"SXLabel")) {
        // For example, preset 2 shows the text of the record LabelEQS2.
        const std::wstring preset = L"LabelEQS" + platform::text::Decimal(s.CurrentPreset);
        sx->SetCaption(s.Language.Caption(preset).entry.text);
    }
    if (auto* value = model::Find<ui::TLabel>(form, L"MicValueLabel"))
        value->SetCaption(platform::text::Decimal(s.MicGainPercent));
    // This runs last, after the captions have set the page labels' widths.
    LayOutPageLabels(form);
}

}  // namespace panel::shell
