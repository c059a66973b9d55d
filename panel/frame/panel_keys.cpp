/*
 * Makes the main window usable from the keyboard and by screen readers. SetUpKeys runs once: it
 * sorts each picture into knob, close picture, button or other, gives the first three a role and a
 * tab stop, hooks a key handler onto each knob and onto the form, and then calls
 * RefreshAccessibility. RefreshAccessibility can run again at any time to copy captions, speaker
 * positions and toggle settings into the accessible names, values and pressed states. Every key
 * acts through PressControl or the sound module's Move functions, so it takes the same path a
 * mouse press or drag takes.
 */
#include "panel/frame/panel_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/main_window.h"
#include "panel/shell/page_controls.h"
#include "panel/shell/pages.h"
#include "panel/shell/press_dispatch.h"
#include "panel/sound/knob_moves.h"
#include "panel/sound/sound_controls.h"
#include "platform/text.h"

namespace panel::frame {
namespace {

// Spoken names of the band knobs, in the order of sound::kBandKnobs; RefreshAccessibility looks a
// name up by the knob's index in that list.
constexpr std::array<const wchar_t*, 5> kBandNames = {L"60 Hz", L"300 Hz", L"1200 Hz", L"3600 Hz",
                                                      L"12000 Hz"};
// Spoken names of the 3D knobs, in the order of sound::kThreeDKnobs.
constexpr std::array<const wchar_t*, 4> kThreeDNames = {L"Left beta", L"Left alpha", L"Right beta",
                                                        L"Right alpha"};
// Spoken names of the speaker pictures, in the order of geometry::kSpeakerImages.
constexpr std::array<const wchar_t*, 8> kSpeakerNames = {
    L"Left speaker",      L"Right speaker",      L"Centre speaker",    L"Subwoofer",
    L"Left side speaker", L"Right side speaker", L"Left back speaker", L"Right back speaker"};

enum class KnobKind { None, Band, ThreeD, Mic, Speaker };

template <std::size_t N>
int IndexIn(const std::array<const wchar_t*, N>& names, const std::wstring& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return -1;
}

// Sorts a picture by its component name. The lists are tried in turn and the first match wins.
KnobKind KindOf(const ui::TImage& image) {
    if (IndexIn(sound::kBandKnobs, image.Name()) >= 0) return KnobKind::Band;
    if (IndexIn(sound::kThreeDKnobs, image.Name()) >= 0) return KnobKind::ThreeD;
    if (image.Name() == L"MicSliderImage") return KnobKind::Mic;
    if (IndexIn(geometry::kSpeakerImages, image.Name()) >= 0) return KnobKind::Speaker;
    return KnobKind::None;
}

// Tags whose buttons stay on or off. Presets and effects are counted here as a range of tags each.
bool IsToggle(int tag) {
    return tag == tags::kEqEnable || tag == tags::kThreeDEnable ||
           (tag >= tags::kFirstPreset && tag <= tags::kLastPreset) ||
           (tag >= tags::kFirstEffect && tag <= tags::kLastEffect) || tag == tags::kMicBoost ||
           tag == tags::kMicMute || tag == tags::kVirtualEnable;
}

// For a preset or effect, the button is on when its offset in the range, counted from 1, equals
// the current choice; the tag kFirstPreset + 2 is on when CurrentPreset is 3.
bool IsOn(const MainFormState& s, int tag) {
    if (tag == tags::kEqEnable) return s.EqEnable != 0;
    if (tag == tags::kThreeDEnable) return s.ThreeDEnable != 0;
    if (tag >= tags::kFirstPreset && tag <= tags::kLastPreset)
        return s.CurrentPreset == tag - tags::kFirstPreset + 1;
    if (tag >= tags::kFirstEffect && tag <= tags::kLastEffect)
        return s.CurrentEffect == tag - tags::kFirstEffect + 1;
    if (tag == tags::kMicBoost) return s.MicBoost != 0;
    if (tag == tags::kMicMute) return s.MicMute != 0;
    if (tag == tags::kVirtualEnable) return s.Virtual7ch1Enable != 0;
    return false;
}

// The pictures that act on a press, as the shell wires them (the close picture, whose Tag 0
// many pictures share, is taken by name).
bool IsButtonTag(int tag) {
    // This depends on the order of the tag values: every tag between the two ends of each range
    // counts as a button.
    return (tag >= tags::kMinimize && tag <= tags::kSync) ||
           (tag >= tags::kVirtualEnable && tag <= tags::kEnlarge);
}

// The reset button of the page a knob sits on.
const wchar_t* ResetOf(KnobKind kind) {
    // The microphone knob has no reset button here, so Home on it is not taken.
    switch (kind) {
        case KnobKind::Band:
            return L"EQResetImage";
        case KnobKind::ThreeD:
            return L"D3ResetImage";
        case KnobKind::Speaker:
            return L"VirtualResetImage";
        case KnobKind::Mic:
        case KnobKind::None:
            break;
    }
    return nullptr;
}

// Where a speaker stands for the listener at the stage's centre: its bearing clockwise from
// straight ahead (up on the stage) and its distance in percent of the stage's radius,
// "bearing 315 degrees, distance 80 %".
std::wstring SpeakerValue(const TAudioMainForm& form, const ui::TImage& image) {
    // The offset of the picture's top-left corner from the stage centre goes into
    // SpeakerFromOffset.
    const geometry::SkinGeometry& stage = form.State().Skin.geometry;
    const geometry::SpeakerParameters p =
        geometry::SpeakerFromOffset(image.Left() - stage.centreX, image.Top() - stage.centreY);
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    // This turns the angle into a bearing. An angle of 90 degrees gives (450 - 90) % 360 = 0, and
    // an angle of 0 gives 450 % 360 = 90.
    const long bearing = (450 - std::lround(p.angle * kDegrees)) % 360;
    // A stage whose radius is zero reads as 0 %, so there is no division by zero. A distance of 80
    // on a radius of 100 gives 80.
    const long percent = stage.radius > 0 ? std::lround(p.distance * 100.0 / stage.radius) : 0;
    return L"bearing " + platform::text::Decimal(bearing) + L" degrees, distance " +
           platform::text::Decimal(percent) + L" %";
}

// The caption of the label that carries the same Tag, or empty when there is none.
std::wstring CaptionOf(TAudioMainForm& form, int tag) {
    const ui::TLabel* label = shell::FindTaggedLabel(form, tag);
    return label ? label->Caption() : std::wstring();
}

void FormKey(TAudioMainForm& form, unsigned& key, unsigned shiftState) {
    // Escape goes through the close picture's press handler, not straight to closing. Setting key
    // to 0 keeps the key from going any further.
    if (key == ui::vk::kEscape && shiftState == 0 && form.CloseImage) {
        form.PressControl(*form.CloseImage);
        key = 0;
        return;
    }
    if (shiftState != ui::shift::kCtrl || key < ui::vk::Digit(1) || key > ui::vk::Digit(5)) return;
    // The page number is the key's offset from Digit(1) plus one. The key is consumed even when
    // the page turns out to be missing.
    const int page = static_cast<int>(key - ui::vk::Digit(1)) + 1;
    key = 0;
    const shell::PageButton* button = shell::PageButtonOfPage(page);
    if (button == nullptr || button->upKey.empty()) return;  // the skin has no such page
    if (ui::TImage* image = shell::FindTaggedImage(form, button->tag)) form.PressControl(*image);
}

}  // namespace

// Returns true when the key is consumed, which includes the case where the device gate shows its
// warning.
bool KnobKey(TAudioMainForm& form, ui::TImage& image, unsigned key) {
    const KnobKind kind = KindOf(image);
    if (kind == KnobKind::None) return false;
    if (key == ui::vk::kHome) {
        const wchar_t* reset = ResetOf(kind);
        // Home on a knob without a reset button falls through as not taken, so the key keeps its
        // default handling.
        if (reset == nullptr) return false;
        if (auto* button = Find<ui::TImage>(form, reset)) form.PressControl(*button);
        return true;
    }
    int dx = 0, dy = 0;
    switch (key) {
        case ui::vk::kUp:
            dy = -1;
            break;
        case ui::vk::kDown:
            dy = 1;
            break;
        case ui::vk::kPageUp:
            dy = -kLargeKeyStep;
            break;
        case ui::vk::kPageDown:
            dy = kLargeKeyStep;
            break;
        case ui::vk::kLeft:
            dx = -1;
            break;
        case ui::vk::kRight:
            dx = 1;
            break;
        default:
            return false;
    }
    // Band, 3D and microphone knobs move only up and down, so Left and Right on them are not
    // taken.
    if (kind != KnobKind::Speaker && dx != 0) return false;
    // The gate of a drag: without an active device the warning, and nothing moves.
    if (form.State().DeviceActive == 0) {
        shell::ShowWarning(form);
        return true;
    }
    switch (kind) {
        case KnobKind::Band:
            // The knob is handed its new top position, one or kLargeKeyStep pixels away, as a drag
            // to that point would hand it.
            sound::MoveBandKnob(form, image, image.Top() + dy);
            break;
        case KnobKind::ThreeD:
            sound::MoveThreeDKnob(form, image, image.Top() + dy);
            break;
        case KnobKind::Mic:
            sound::MoveMicKnob(form, image.Top() + dy);
            break;
        case KnobKind::Speaker:
            // Only speakers move in both directions; Left and Right shift them one pixel.
            sound::MoveSpeaker(form, image, image.Left() + dx, image.Top() + dy);
            break;
        case KnobKind::None:
            break;
    }
    return true;
}

// This must run after the form's components exist. The handlers hold raw pointers to the form and
// the image.
void SetUpKeys(TAudioMainForm& form) {
    TAudioMainForm* f = &form;
    for (std::size_t i = 0; i < form.ComponentCount(); ++i) {
        auto* image = dynamic_cast<ui::TImage*>(&form.Component(i));
        if (image == nullptr) continue;
        const int tag = image->Tag();
        const bool page = shell::PageButtonOfTag(tag) != nullptr;
        const KnobKind kind = KindOf(*image);
        if (kind != KnobKind::None) {
            image->SetAccessibleRole(ui::AccessibleRole::Slider);
            image->OnKeyDown = [f, image](ui::TComponent&, unsigned& key, unsigned shiftState) {
                // The handler acts only when no modifier key is held. Setting key to 0 stops a
                // taken key from going any further.
                if (shiftState == 0 && KnobKey(*f, *image, key)) key = 0;
            };
        } else if (image == form.CloseImage) {
            image->SetAccessibleRole(ui::AccessibleRole::PushButton);
        } else if (IsButtonTag(tag) && image == shell::FindTaggedImage(form, tag)) {
            image->SetAccessibleRole(page            ? ui::AccessibleRole::PageTab
                                     : IsToggle(tag) ? ui::AccessibleRole::ToggleButton
                                                     : ui::AccessibleRole::PushButton);
        } else {
            continue;
        }
        image->SetTabStop(true);
        // Tab order 0 for page buttons and 1 for the rest makes Tab reach the page buttons first.
        image->SetTabOrder(page ? 0 : 1);
    }
    form.OnKeyDown = [f](ui::TComponent&, unsigned& key, unsigned shiftState) {
        FormKey(*f, key, shiftState);
    };
    // The first pass fills in the names, values and pressed states right after the tab stops are
    // set.
    RefreshAccessibility(form);
}

void RefreshAccessibility(TAudioMainForm& form) {
    const MainFormState& s = form.State();
    for (std::size_t i = 0; i < form.ComponentCount(); ++i) {
        auto* image = dynamic_cast<ui::TImage*>(&form.Component(i));
        // Only the pictures SetUpKeys made tab stops are refreshed, and the tab stop is the mark
        // it left.
        if (image == nullptr || !image->TabStop()) continue;
        const int tag = image->Tag();
        // By default a control is named after its label's caption and has no value. Knobs instead
        // get a fixed name and use the caption as their value.
        std::wstring name = CaptionOf(form, tag), value;
        if (const int band = IndexIn(sound::kBandKnobs, image->Name()); band >= 0) {
            name = kBandNames[static_cast<std::size_t>(band)];
            value = CaptionOf(form, tag);
        } else if (const int knob = IndexIn(sound::kThreeDKnobs, image->Name()); knob >= 0) {
            name = kThreeDNames[static_cast<std::size_t>(knob)];
            value = CaptionOf(form, tag);
        } else if (image->Name() == L"MicSliderImage") {
            name = L"Microphone";
            value = CaptionOf(form, tag);
        } else if (const int speaker = IndexIn(geometry::kSpeakerImages, image->Name());
                   speaker >= 0) {
            name = kSpeakerNames[static_cast<std::size_t>(speaker)];
            value = SpeakerValue(form, *image);
        }
        // A control with no label gets "Close" if it is the close picture, and its component name
        // otherwise.
        if (name.empty()) name = image == form.CloseImage ? L"Close" : image->Name();
        image->SetAccessibleName(name);
        image->SetAccessibleValue(value);
        // Only toggles can show as pressed, and only while their setting is on.
        image->SetPressed(IsToggle(tag) && IsOn(s, tag));
    }
}

}  // namespace panel::frame
