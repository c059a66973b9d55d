// The test beep: while BeeCheckBox is checked, bee.wav loops, the bee circles the speaker
// stage and every speaker circles with it; unchecking puts the user's layout back.
#include <cmath>

#include "panel/frame/main_form.h"
#include "panel/geometry/speaker_math.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {
namespace {

// The counter-clockwise rotation step: every speaker placed from its kept record, then its
// kept angle lowered by one degree.
void RotateSpeakersBack(TAudioMainForm& form) {
    MainFormState& s = form.State();
    for (std::size_t i = 0; i < s.Speakers.size(); ++i) {
        if (auto* image = Find<ui::TImage>(form, geometry::kSpeakerImages[i]))
            sound::PlaceSpeaker(form, *image, s.Speakers[i].angle, s.Speakers[i].distance);
        s.Speakers[i].angle = static_cast<float>(s.Speakers[i].angle - geometry::kDegreeStep);
    }
}

void StepBeeAngle(MainFormState& s) {
    s.BeeAngle = static_cast<float>(s.BeeAngle - geometry::kDegreeStep);
}

}  // namespace

void TAudioMainForm::StartStopBeeTest() {
    MainFormState& s = state_;
    auto* box = Find<ui::TCheckBox>(*this, L"BeeCheckBox");
    auto* bee = Find<ui::TImage>(*this, L"BeeImage");
    if (box == nullptr || bee == nullptr) return;
    const bool checked = box->Checked();
    bee->SetVisible(checked);
    s.BeeAngle = 0;
    s.BeeDistance = (s.Skin.geometry.radius / 2) * 1.6;
    sound::PlaceSpeaker(*this, *bee, s.BeeAngle, s.BeeDistance);
    StepBeeAngle(s);
    for (std::size_t i = 0; i < s.Speakers.size(); ++i) {
        if (auto* image = Find<ui::TImage>(*this, geometry::kSpeakerImages[i]))
            image->SetBounds(bee->Left(), bee->Top(), image->Width(), image->Height());
        if (checked) {
            s.SavedSpeakers[i] = s.Speakers[i];
            s.Speakers[i] = {0.0F, s.BeeDistance};
        } else {
            s.Speakers[i] = s.SavedSpeakers[i];
        }
    }
    auto* player = Find<ui::TMediaPlayer>(*this, L"MediaPlayer");
    auto* beeTimer = Find<ui::TTimer>(*this, L"BeeTimer");
    auto* playTimer = Find<ui::TTimer>(*this, L"BeePlayTimer");
    if (player != nullptr) {
        player->FileName = s.AppFolder + L"bee.wav";
        // A missing or unplayable sound raises the media error here: the timers stay off.
        if (checked) {
            player->Open();
            player->Play();
        } else {
            player->Close();
        }
    }
    RotateSpeakersBack(*this);
    if (beeTimer != nullptr) beeTimer->SetEnabled(checked);
    if (playTimer != nullptr) playTimer->SetEnabled(checked);
}

// Every 10 ms: the bee and the speakers one degree further clockwise on screen.
void TAudioMainForm::StepBee() {
    MainFormState& s = state_;
    const ui::PaintBatch repaintOnce(*this);  // what moved, in one repaint request
    if (auto* bee = Find<ui::TImage>(*this, L"BeeImage"))
        sound::PlaceSpeaker(*this, *bee, s.BeeAngle, s.BeeDistance);
    StepBeeAngle(s);
    RotateSpeakersBack(*this);
    if (s.DeviceActive == 1) (void)sound::SendCurrentPositions(*this);
}

// Every 100 ms: at the end of the sound, play it again (the player rewinds from the end).
void TAudioMainForm::LoopBeeSound() {
    auto* player = Find<ui::TMediaPlayer>(*this, L"MediaPlayer");
    if (player == nullptr || !player->IsOpen()) return;
    if (player->Position() == player->TrackLength(1)) player->Play();
}

}  // namespace panel::frame
