// Knob and speaker dragging on the main window, and a press on a bar that makes its knob jump.
#include <algorithm>

#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/shell/pages.h"
#include "panel/sound/knob_moves.h"
#include "panel/sound/sound_controls.h"

namespace panel::frame {

namespace {

enum class DragGroup { None, EqKnob, EqBar, ThreeDKnob, MicKnob, MicBar, Speaker };

constexpr const wchar_t* kEqBars[] = {L"EQ60HzBarImage", L"EQ300HzBarImage", L"EQ1200HzBarImage",
                                      L"EQ3600HzBarImage", L"EQ12000HzBarImage"};

template <class Names>
bool Named(const Names& names, const std::wstring& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const wchar_t* n) { return name == n; });
}

// The groups in the order a press tests them. A bar's lower part (drawn over the bar from its
// top down to the knob) belongs to the bar: a press on it is a press on the bar.
DragGroup GroupOf(const std::wstring& name) {
    if (Named(sound::kBandKnobs, name)) return DragGroup::EqKnob;
    if (Named(kEqBars, name) || Named(sound::kBandBars, name)) return DragGroup::EqBar;
    if (Named(sound::kThreeDKnobs, name)) return DragGroup::ThreeDKnob;
    if (name == L"MicSliderImage") return DragGroup::MicKnob;
    if (name == L"MicBarImage" || name == L"MicBarDownImage") return DragGroup::MicBar;
    if (Named(geometry::kSpeakerImages, name)) return DragGroup::Speaker;
    return DragGroup::None;
}

// The EQ bar a press on `image` (the bar or its lower part) is meant for.
ui::TImage* EqBarOf(TAudioMainForm& form, ui::TImage& image) {
    for (std::size_t band = 0; band < sound::kBandBars.size(); ++band) {
        if (image.Name() == sound::kBandBars[band]) return Find<ui::TImage>(form, kEqBars[band]);
    }
    return &image;
}

}  // namespace

// A left press anywhere in the application: the picture of the main window under the cursor
// starts a drag, or makes its knob jump.
void TAudioMainForm::BeginDrag() {
    MainFormState& s = state_;
    s.PressPoint = App().CursorPos();
    const ui::Point client = ScreenToClient(s.PressPoint);
    s.PressedControl = ControlAtPos(client, true, false, true);
    auto* image = dynamic_cast<ui::TImage*>(s.PressedControl);
    if (image == nullptr) return;
    const DragGroup group = GroupOf(image->Name());
    if (group == DragGroup::None) return;
    if (s.DeviceActive == 0) {
        shell::ShowWarning(*this);
        if (group == DragGroup::EqKnob || group == DragGroup::EqBar) App().ProcessMessages();
        return;
    }
    switch (group) {
        case DragGroup::EqKnob:
            s.DragKind = DragTarget::EqKnob;
            break;
        case DragGroup::EqBar:
            if (ui::TImage* bar = EqBarOf(*this, *image))
                sound::JumpBandKnob(*this, *bar, client.y);
            return;
        case DragGroup::ThreeDKnob:
            s.DragKind = DragTarget::ThreeDKnob;
            break;
        case DragGroup::MicKnob:
            s.DragKind = DragTarget::MicKnob;
            break;
        case DragGroup::MicBar:
            sound::JumpMicKnob(*this, client.y);
            return;
        case DragGroup::Speaker:
            s.DragKind = DragTarget::Speaker;
            break;
        case DragGroup::None:
            return;
    }
    s.Dragging = 1;
    s.StartLeft = image->Left();
    s.StartTop = image->Top();
}

// A mouse move while dragging: the picture follows the cursor's travel since the press.
void TAudioMainForm::ContinueDrag() {
    MainFormState& s = state_;
    if (s.Dragging != 1 || s.PressedControl == nullptr) return;
    auto* image = dynamic_cast<ui::TImage*>(s.PressedControl);
    if (image == nullptr) return;
    const ui::Point cursor = App().CursorPos();
    const int left = s.StartLeft + (cursor.x - s.PressPoint.x);
    const int top = s.StartTop + (cursor.y - s.PressPoint.y);
    switch (s.DragKind) {
        case DragTarget::EqKnob:
            sound::MoveBandKnob(*this, *image, top);
            break;
        case DragTarget::ThreeDKnob:
            sound::MoveThreeDKnob(*this, *image, top);
            break;
        case DragTarget::MicKnob:
            sound::MoveMicKnob(*this, top);
            break;
        case DragTarget::Speaker:
            sound::MoveSpeaker(*this, *image, left, top);
            break;
        case DragTarget::None:
            break;
    }
}

// The release ends the drag; the setting stays as the last move left it.
void TAudioMainForm::EndDrag() {
    state_.Dragging = 0;
    state_.PressedControl = nullptr;
}

}  // namespace panel::frame
