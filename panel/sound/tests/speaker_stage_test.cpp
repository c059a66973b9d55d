// The speaker stage against the virtual extension driver.
#include "panel/sound/speaker_stage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cwchar>
#include <vector>

#include <gtest/gtest.h>

#include "panel/geometry/speaker_math.h"
#include "panel/sound/sound_actions.h"
#include "panel/sound/tests/sound_fixture.h"

namespace panel::sound::testing {
namespace {

// The device is connected, and each speaker picture is given a 16×16 size at the origin so layouts
// can move it.
class SpeakerStageTest : public SoundTest {
  protected:
    void SetUp() override {
        Connect();
        for (const wchar_t* name : geometry::kSpeakerImages)
            Image(name).SetBounds(0, 0, 16, 16);
    }
    // A speaker's place is its picture's left and top.
    ui::Point At(const wchar_t* name) { return {Image(name).Left(), Image(name).Top()}; }
    // Each float of the 16-float block sent to the driver is reinterpreted as its bits, so the
    // comparison is exact.
    std::array<std::uint32_t, 16> SentBits() {
        std::array<std::uint32_t, 16> bits{};
        for (int i = 0; i < 16; ++i)
            bits[i] = std::bit_cast<std::uint32_t>(driver().speakerBlock()[i]);
        return bits;
    }
};

TEST_F(SpeakerStageTest, TheDefaultLayoutAndItsBlockBitForBit) {
    state().Virtual7ch1Enable = 1;
    ResetSpeakerLayout(*form);
    struct Case {
        const wchar_t* name;
        ui::Point at;
    };
    for (const Case& c : {Case{L"VirtualCImage", {200, 120}}, Case{L"VirtualSUBImage", {200, 150}},
                          Case{L"VirtualLSImage", {120, 200}}, Case{L"VirtualRSImage", {280, 200}},
                          Case{L"VirtualLImage", {143, 143}}, Case{L"VirtualRImage", {256, 143}},
                          Case{L"VirtualLBImage", {143, 256}}, Case{L"VirtualRBImage", {256, 256}}})
        EXPECT_EQ(At(c.name), c.at) << std::string(c.name, c.name + std::wcslen(c.name));
    // Levels 10^(0.05 x (36 - 0.4 d)) and angles, in the order L, R, C, SUB, LS, RS, LB, RB.
    const std::array<std::uint32_t, 16> expected = {0x3FC53EC7, 0x3FCBBE9D, 0x3FCADDC8, 0x40C9E807,
                                                    0x3FCADDC8, 0x3FCADDC8, 0x3FCBBE9D, 0x3FD284CD,
                                                    0x4016CBD9, 0x3F4B53CE, 0x3FC90FDB, 0x3FC90FDB,
                                                    0x40490FD0, 0x00000000, 0x407AC2C9, 0x40AFEDD4};
    EXPECT_EQ(SentBits(), expected);
    EXPECT_EQ(driver().virtualEnable(), 1u);
    // The last driver request carries 72 bytes of input.
    EXPECT_EQ(driver().requests().back().input.size(), 72u);
    EXPECT_FLOAT_EQ(state().Speakers[geometry::kSUB].angle, 1.5707963f);
    EXPECT_DOUBLE_EQ(state().Speakers[geometry::kSUB].distance, 50.0);
}

// A speaker moved onto the centre point gets distance 0, and both its level slot and its angle
// slot (index + 8) in the block are 0.
TEST_F(SpeakerStageTest, ASpeakerOnTheCentreIsSilentWithAngleZero) {
    ResetSpeakerLayout(*form);
    Image(L"VirtualRImage").SetBounds(200, 200, 16, 16);
    device::SpeakerBlock block{};
    ComputeSpeakerParameters(*form, state().Speakers, block);
    EXPECT_EQ(block[geometry::kR], 0.0f);
    EXPECT_EQ(block[geometry::kR + 8], 0.0f);
    EXPECT_EQ(state().Speakers[geometry::kR].distance, 0.0);
}

// In old-version mode, a speaker placed at (664, 355) is moved to (665, 356).
TEST_F(SpeakerStageTest, OldVersionMovesASpeakerOffItsOldCentrePoint) {
    state().OldVersion = 1;
    Image(L"VirtualLImage").SetBounds(664, 355, 16, 16);
    device::SpeakerBlock block{};
    ComputeSpeakerParameters(*form, state().Speakers, block);
    EXPECT_EQ(At(L"VirtualLImage"), (ui::Point{665, 356}));
}

// Tag 47 switches the virtual stage on and sends the enable, and the C record set just before
// stays as it was.
TEST_F(SpeakerStageTest, TheEnableToggleSendsWithoutChangingTheKeptRecords) {
    ResetSpeakerLayout(*form);
    state().Speakers[geometry::kC] = {1.0f, 77.0};
    ToggleStage(*form, 47);
    EXPECT_EQ(state().Virtual7ch1Enable, 1);
    EXPECT_EQ(driver().virtualEnable(), 1u);
    EXPECT_EQ(state().Speakers[geometry::kC].angle, 1.0f);
    EXPECT_EQ(state().Speakers[geometry::kC].distance, 77.0);
    EXPECT_EQ(look.shown.back(), L"VirtualEnableImage=VirtualEnableImageDown");
}

// Tags 49, 50, 52 and 53 are clockwise, counter-clockwise, narrow and enlarge. Pressing one clears
// the other three, and pressing the active one again turns it off.
TEST_F(SpeakerStageTest, MotionTogglesClearEachOther) {
    struct Case {
        int press;
        std::array<int, 4> flags;  // CW, CCW, Narrow, Enlarge afterwards
    };
    const Case steps[] = {{49, {1, 0, 0, 0}}, {50, {0, 1, 0, 0}}, {52, {0, 0, 1, 0}},
                          {53, {0, 0, 0, 1}}, {49, {1, 0, 0, 0}}, {49, {0, 0, 0, 0}}};
    for (const Case& c : steps) {
        ToggleStage(*form, c.press);
        const std::array<int, 4> flags = {state().RotateCW, state().RotateCCW, state().NarrowOn,
                                          state().EnlargeOn};
        EXPECT_EQ(flags, c.flags) << c.press;
    }
    auto& bee = *frame::Find<ui::TCheckBox>(*form, L"BeeCheckBox");
    bee.SetChecked(true);
    // While the beep checkbox is ticked, a motion press is ignored.
    ToggleStage(*form, 50);
    EXPECT_EQ(state().RotateCCW, 0);  // ignored while the test beep runs
}

// RS starts at angle 0 and distance 80.
TEST_F(SpeakerStageTest, RotationTurnsTheKeptAnglesByOneDegreePerStep) {
    ResetSpeakerLayout(*form);
    const frame::SpeakerRecord start = state().Speakers[geometry::kRS];  // angle 0, distance 80
    state().RotateCW = 1;
    // The first step places the speakers at the kept angles, then adds one step of 0.0174532777…
    // radians to each.
    StepSpeakerAnimation(*form);
    EXPECT_EQ(At(L"VirtualRSImage"), (ui::Point{280, 200}));  // placed, then turned
    EXPECT_EQ(state().Speakers[geometry::kRS].angle,
              static_cast<float>(0.0 + 0.017453277777777776));
    StepSpeakerAnimation(*form);
    // At 1°, 200 + 80 cos 1° ≈ 279.99 truncates to 279, and 200 − 80 sin 1° ≈ 198.6 truncates to
    // 198.
    EXPECT_EQ(At(L"VirtualRSImage"), (ui::Point{279, 198}));  // 80 cos 1°, 80 sin 1°
    // The kept records are not recomputed from the truncated pixels.
    EXPECT_EQ(state().Speakers[geometry::kRS].distance, start.distance);
}

// 3600 counter-clockwise steps take the kept angle down by about 3600 × 0.01745 ≈ 62.83 with no
// wrapping. One more step places L back within a pixel of (143, 143).
TEST_F(SpeakerStageTest, TenFullTurnsLeaveTheAnglesUnwrappedAndThePicturesInPlace) {
    ResetSpeakerLayout(*form);
    state().RotateCCW = 1;
    const float start = state().Speakers[geometry::kL].angle;
    for (int i = 0; i < 3600; ++i)
        StepSpeakerAnimation(*form);
    EXPECT_NEAR(state().Speakers[geometry::kL].angle, start - 62.83, 0.05);
    StepSpeakerAnimation(*form);  // placed at the angle of ten turns
    EXPECT_NEAR(Image(L"VirtualLImage").Left(), 143, 1);
    EXPECT_NEAR(Image(L"VirtualLImage").Top(), 143, 1);
}

// Narrowing takes one unit per step from every speaker and stops when SUB falls below 10: 50 − 41
// = 9. Enlarging adds one per step until C reaches 111, which is 72 steps, so SUB ends at 9 + 72 =
// 81.
TEST_F(SpeakerStageTest, NarrowStopsBelowTenAndEnlargeAtOneHundredEleven) {
    ResetSpeakerLayout(*form);
    state().NarrowOn = 1;
    for (int i = 0; i < 200; ++i)
        StepSpeakerAnimation(*form);
    // SUB starts at 50 and stops at 9; the others keep their distance 80 - 41 = 39.
    EXPECT_DOUBLE_EQ(state().Speakers[geometry::kSUB].distance, 9.0);
    EXPECT_DOUBLE_EQ(state().Speakers[geometry::kC].distance, 39.0);
    state().NarrowOn = 0;
    state().EnlargeOn = 1;
    for (int i = 0; i < 200; ++i)
        StepSpeakerAnimation(*form);
    EXPECT_DOUBLE_EQ(state().Speakers[geometry::kC].distance, 111.0);
    EXPECT_DOUBLE_EQ(state().Speakers[geometry::kSUB].distance, 81.0);
}

// An animation step asks the window once to repaint what moved: each speaker's old and new
// place (a step of a pixel or two joins them), the stage between them left alone.
TEST_F(SpeakerStageTest, AnAnimationStepIsOneRepaintRequestOfWhatMoved) {
    ResetSpeakerLayout(*form);
    form->Show();
    struct Case {
        const char* motion;
        // A pointer to member lets each case set its own motion flag.
        int frame::MainFormState::*flag;
    };
    for (const Case& c : {Case{"clockwise", &frame::MainFormState::RotateCW},
                          Case{"narrow", &frame::MainFormState::NarrowOn},
                          Case{"enlarge", &frame::MainFormState::EnlargeOn}}) {
        state().*c.flag = 1;
        StepSpeakerAnimation(*form);  // a rotation's first step places at the kept angles
        std::vector<ui::Rect> expected;
        for (const wchar_t* name : geometry::kSpeakerImages)
            expected.push_back(Image(name).BoundsRect());
        // Requests are counted before the measured step, so exactly one new request is expected.
        const std::size_t before = backend.RepaintRequests(*form).size();
        StepSpeakerAnimation(*form);
        std::vector<ui::Rect> moved;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ui::Rect was = expected[i], now = Image(geometry::kSpeakerImages[i]).BoundsRect();
            if (now == was) continue;  // less than a pixel: nothing to repaint
            // A moved speaker's area is the union of its old and new rectangles.
            moved.push_back({std::min(now.left, was.left), std::min(now.top, was.top),
                             std::max(now.right, was.right), std::max(now.bottom, was.bottom)});
        }
        // At least four of the eight speakers must move in the step for it to be a fair check.
        ASSERT_GE(moved.size(), 4u) << c.motion;
        expected = moved;
        const auto requests = backend.RepaintRequests(*form);
        ASSERT_EQ(requests.size(), before + 1) << c.motion;
        // Both lists are sorted by left and then top, so the order inside the request does not
        // matter.
        auto byPlace = [](const ui::Rect& a, const ui::Rect& b) {
            return a.left != b.left ? a.left < b.left : a.top < b.top;
        };
        std::vector<ui::Rect> areas = requests.back();
        std::sort(areas.begin(), areas.end(), byPlace);
        std::sort(expected.begin(), expected.end(), byPlace);
        EXPECT_EQ(areas, expected) << c.motion;
        // The flag is cleared, so the next case runs one motion only.
        state().*c.flag = 0;
    }
}

// While DeviceActive is 0 the step sends nothing, and once the device is active again one step
// sends one request.
TEST_F(SpeakerStageTest, TheAnimationPausesWhileTheDeviceIsInactive) {
    ResetSpeakerLayout(*form);
    const auto requests = driver().requests().size();
    state().RotateCW = 1;
    state().DeviceActive = 0;
    StepSpeakerAnimation(*form);
    EXPECT_EQ(driver().requests().size(), requests);
    state().DeviceActive = 1;
    StepSpeakerAnimation(*form);
    EXPECT_EQ(driver().requests().size(), requests + 1);
}

// With no device, the layout reset returns 1 but still places C at top 120 and leaves no handle
// open.
TEST_F(SoundTest, WithoutTheDriverTheSpeakersStillMove) {
    for (const wchar_t* name : geometry::kSpeakerImages)
        Image(name).SetBounds(0, 0, 16, 16);
    EXPECT_EQ(ResetStageLayout(*form), 1);
    EXPECT_EQ(Image(L"VirtualCImage").Top(), 120);
    EXPECT_EQ(machine.OpenHandles(), handlesAtStart);
}

}  // namespace
}  // namespace panel::sound::testing
