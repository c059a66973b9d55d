// The animation timer of the speaker stage: it runs only while a motion flag is set and the
// device is active.
#include "panel/frame/main_form.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {

bool TAudioMainForm::AnimationWanted() const {
    const MainFormState& s = state_;
    return s.DeviceActive == 1 &&
           (s.RotateCW == 1 || s.RotateCCW == 1 || s.NarrowOn == 1 || s.EnlargeOn == 1);
}

// A tick without a motion flag (or without an active device) does nothing, so the timer runs
// only while one is set: the panel does not wake the processor while nothing moves.
void TAudioMainForm::UpdateMotionTimer() {
    const bool wanted = AnimationWanted();
    if (Timer->Enabled() != wanted) Timer->SetEnabled(wanted);
}

void TAudioMainForm::TimerTimer(ui::TComponent&) {
    sound::StepSpeakerAnimation(*this);
    UpdateMotionTimer();
}

// Presses, releases and clicks on the window's controls may set or clear a motion flag; the
// animation timer follows each of them.
void TAudioMainForm::FollowMotionFlags() {
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<ui::TControl*>(&Component(i));
        if (control == nullptr) continue;
        for (ui::TMouseEvent* event : {&control->OnMouseDown, &control->OnMouseUp}) {
            if (!*event) continue;
            *event = [this, inner = std::move(*event)](ui::TComponent& sender, ui::MouseButton b,
                                                       unsigned shift, int x, int y) {
                inner(sender, b, shift, x, y);
                UpdateMotionTimer();
            };
        }
        if (control->OnClick) {
            control->OnClick = [this, inner = std::move(control->OnClick)](ui::TComponent& sender) {
                inner(sender);
                UpdateMotionTimer();
            };
        }
    }
}

}  // namespace panel::frame
