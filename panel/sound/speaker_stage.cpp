/*
 * Links the speaker pictures on the stage to the virtual 7.1 parameters. ComputeSpeakerParameters
 * turns each picture's offset from the skin's stage centre into an angle, a distance and a level.
 * The send functions pass the resulting block to the extension driver. The kept records in
 * state.Speakers are what the animation moves: SendCurrentPositions measures into a copy of them,
 * while SendKeptPositions and ResetStageLayout overwrite them. StepSpeakerAnimation places the
 * pictures from the kept records, then sends the positions measured from those pictures.
 */
#include "panel/sound/speaker_stage.h"

#include "panel/geometry/speaker_math.h"
#include "panel/model/panel_context.h"

namespace panel::sound {

namespace {

// A speaker standing here with OldVersion set is moved one pixel right and down first.
constexpr ui::Point kOldVersionNudgePoint{664, 355};

// Null when the skin has no picture of that name; every caller skips such a speaker.
ui::TImage* SpeakerImage(model::PanelContext& form, int speaker) {
    return model::Find<ui::TImage>(form, geometry::kSpeakerImages[speaker]);
}

void PlaceAll(model::PanelContext& form) {
    auto& state = form.State();
    for (int i = 0; i < geometry::kSpeakerCount; ++i)
        if (auto* image = SpeakerImage(form, i))
            PlaceSpeaker(form, *image, state.Speakers[i].angle, state.Speakers[i].distance);
}

bool AnyDistance(const SpeakerRecords& records, bool (*test)(double)) {
    for (const auto& record : records)
        if (test(record.distance)) return true;
    return false;
}

}  // namespace

void ComputeSpeakerParameters(model::PanelContext& form, SpeakerRecords& records,
                              device::SpeakerBlock& block) {
    auto& state = form.State();
    for (int i = 0; i < geometry::kSpeakerCount; ++i) {
        ui::TImage* image = SpeakerImage(form, i);
        // A missing picture leaves that speaker's record and block slots as they were.
        if (image == nullptr) continue;
        const int dx = image->Left() - state.Skin.geometry.centreX;
        const int dy = image->Top() - state.Skin.geometry.centreY;
        geometry::SpeakerParameters p;  // on the centre: angle 0, distance 0, level 0
        if (dx != 0 || dy != 0) {
            if (state.OldVersion != 0 && image->Left() == kOldVersionNudgePoint.x &&
                image->Top() == kOldVersionNudgePoint.y)
                image->SetBounds(image->Left() + 1, image->Top() + 1, image->Width(),
                                 image->Height());
            // The offset is measured again, so a nudge just made is counted.
            p = geometry::SpeakerFromOffset(image->Left() - state.Skin.geometry.centreX,
                                            image->Top() - state.Skin.geometry.centreY);
        }
        // With eight speakers, speaker 2 puts its level in block slot 2 and its angle in slot 10.
        records[i] = {p.angle, p.distance};
        block[i] = p.level;
        block[i + geometry::kSpeakerCount] = p.angle;
    }
}

int SendVirtualParameters(model::PanelContext& form, const device::SpeakerBlock& block) {
    auto& state = form.State();
    const int result = device::ExtSetVirtual(
        form.Api(), state.Device, static_cast<std::uint32_t>(state.Virtual7ch1Enable), block);
    // Any nonzero driver result is reported as 1.
    return result == 0 ? 0 : 1;
}

int SendCurrentPositions(model::PanelContext& form) {
    // A copy, so the kept records the animation steps from are not replaced by values measured
    // from the pictures.
    SpeakerRecords scratch = form.State().Speakers;
    device::SpeakerBlock block{};
    ComputeSpeakerParameters(form, scratch, block);
    return SendVirtualParameters(form, block);
}

int SendKeptPositions(model::PanelContext& form) {
    device::SpeakerBlock block{};
    ComputeSpeakerParameters(form, form.State().Speakers, block);
    return SendVirtualParameters(form, block);
}

int ResetStageLayout(model::PanelContext& form) {
    auto& state = form.State();
    const auto layout = geometry::DefaultLayout(
        state.Skin.geometry.centreX, state.Skin.geometry.centreY, state.Skin.geometry.radius);
    for (int i = 0; i < geometry::kSpeakerCount; ++i)
        if (auto* image = SpeakerImage(form, i))
            image->SetBounds(layout[i].x, layout[i].y, image->Width(), image->Height());
    // Measured from the pictures just placed, so the kept records take the default layout.
    return SendKeptPositions(form);
}

void PlaceSpeaker(model::PanelContext& form, ui::TImage& image, float angle, double distance) {
    const auto& state = form.State();
    const ui::Point at = geometry::SpeakerPoint(state.Skin.geometry.centreX,
                                                state.Skin.geometry.centreY, angle, distance);
    image.SetBounds(at.x, at.y, image.Width(), image.Height());
}

void StepSpeakerAnimation(model::PanelContext& form) {
    auto& state = form.State();
    if (state.DeviceActive != 1) return;
    const ui::PaintBatch repaintOnce(form.MainWindow());  // what moved, in one repaint request
    SpeakerRecords& kept = state.Speakers;
    // Each picture is placed at its kept angle before that angle advances, so the picture shows
    // the step before the record.
    if (state.RotateCW == 1 || state.RotateCCW == 1) {
        const double step = state.RotateCW == 1 ? geometry::kDegreeStep : -geometry::kDegreeStep;
        for (int i = 0; i < geometry::kSpeakerCount; ++i) {
            if (auto* image = SpeakerImage(form, i))
                PlaceSpeaker(form, *image, kept[i].angle, kept[i].distance);
            kept[i].angle = static_cast<float>(kept[i].angle + step);
        }
    } else if (state.NarrowOn == 1) {
        // Distances shrink together and only while none is below 10: distances of 10 and 50 become
        // 9 and 49, and the next step is refused.
        if (!AnyDistance(kept, [](double d) { return d < 10.0; })) {
            for (auto& record : kept)
                record.distance -= 1.0;
            PlaceAll(form);
        }
    } else if (state.EnlargeOn == 1) {
        // Growing works the same way: once any speaker reaches a distance of 111, no speaker moves
        // further.
        if (!AnyDistance(kept, [](double d) { return d >= 111.0; })) {
            for (auto& record : kept)
                record.distance += 1.0;
            PlaceAll(form);
        }
    }
    // Sent through a copy, so the kept records keep the animation's own values.
    if (state.RotateCW == 1 || state.RotateCCW == 1 || state.NarrowOn == 1 || state.EnlargeOn == 1)
        SendCurrentPositions(form);
}

}  // namespace panel::sound
