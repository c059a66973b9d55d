// Knob and speaker moves: bounds, the settings that follow, and the bar jumps.
#include "panel/sound/knob_moves.h"

#include <gtest/gtest.h>

#include "panel/geometry/speaker_math.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/tests/sound_fixture.h"

namespace panel::sound::testing {
namespace {

// Two EQ knobs start at top 164, the middle of a travel that runs from 100 to 228.
class KnobMovesTest : public SoundTest {
  protected:
    void SetUp() override {
        Connect();
        for (const wchar_t* knob : {L"EQ60HzSliderImage", L"EQ12000HzSliderImage"})
            Image(knob).SetBounds(10, 164, 20, 12);
    }
};

TEST_F(KnobMovesTest, AnEqKnobStaysWithinItsTravel) {
    struct Case {
        int top;
        int shownTop;
        int code;
    };
    // Tops outside 100..228 are clamped; 163 and 165 sit one pixel on either side of the middle.
    for (const Case& c :
         {Case{-500, 100, 4095}, Case{900, 228, 0}, Case{163, 163, 1071}, Case{165, 165, 1008}}) {
        MoveBandKnob(*form, Image(L"EQ60HzSliderImage"), c.top);
        EXPECT_EQ(Image(L"EQ60HzSliderImage").Top(), c.shownTop) << c.top;
        EXPECT_EQ(state().Device.CurrentEq.band[0], c.code) << c.top;
        EXPECT_EQ(state().SliderOffsets[0][0], c.shownTop - 100) << c.top;
        device::EqRecord stored;
        // The code is also packed into preset 1's slot of the configuration image.
        ASSERT_EQ(device::UnpackEqRecord(state().Device.Image, device::PresetSlot(1), stored), 0);
        EXPECT_EQ(stored.band[0], c.code) << c.top;
    }
    // Only the last move's code, 1008 = 0x3F0, is checked on the chip: the low byte goes to 0x120
    // and the high byte to 0x121.
    EXPECT_EQ(chip().Register(0x120), 0xF0);  // 1008
    EXPECT_EQ(chip().Register(0x121), 0x03);
}

TEST_F(KnobMovesTest, APressOnABarAtTheKnobsMiddleStillWritesTheBand) {
    chip().SetRegister(0x129, 0x80);
    // 164 + 6 is the knob's middle for a height of 12, so the knob does not move, yet the band is
    // still written.
    JumpBandKnob(*form, Image(L"EQ12000HzBarImage"), 164 + 6);
    EXPECT_EQ(Image(L"EQ12000HzSliderImage").Top(), 164);
    EXPECT_EQ(chip().RegisterWrites(), (Writes{{0x129, 0x80}, {0x128, 0x00}, {0x129, 0x84}}));
}

TEST_F(KnobMovesTest, AThreeDKnobStaysInItsRangeAndDragsItsInvPartner) {
    // Link mode 2 moves the right alpha knob as a mirror image: a left knob 25 below top 105 puts
    // the right one 25 above 225.
    state().Skin.geometry.eqTravel = 120;
    state().AlphaLinkMode = 2;
    struct Case {
        int top;
        int left;
        int right;
    };
    // Tops 50 and 400 are clamped to 105 and 225, and the partner takes the opposite end.
    for (const Case& c : {Case{130, 130, 200}, Case{50, 105, 225}, Case{400, 225, 105}}) {
        MoveThreeDKnob(*form, Image(L"D3LAlphaSliderImage"), c.top);
        EXPECT_EQ(Image(L"D3LAlphaSliderImage").Top(), c.left) << c.top;
        EXPECT_EQ(Image(L"D3RAlphaSliderImage").Top(), c.right) << c.top;
    }
    EXPECT_EQ(state().Device.CurrentThreeD.leftAlpha, 0);
    EXPECT_EQ(state().Device.CurrentThreeD.rightAlpha, 15);
    EXPECT_EQ(Label(L"D3RAlphaValueLabel").Caption(), L"15");
}

TEST_F(KnobMovesTest, TheMicrophoneKnobSetsTheGain) {
    platform::sim::VirtualMicrophone* mic = nullptr;
    for (auto& m : machine.device().capture().microphones())
        if (m.onDevice) mic = &m;
    ASSERT_NE(mic, nullptr);
    mic->volumeScalar = 0.0f;
    Image(L"MicSliderImage").SetBounds(0, 0, 10, 10);
    MoveMicKnob(*form, 150);  // (50 + 200 - 150) x 100 / 200 = 50 %
    EXPECT_NEAR(mic->volumeScalar, 0.5f, 1.0f / 16);
    // The knob shows the volume read back, in the endpoint's steps.
    EXPECT_EQ(Image(L"MicSliderImage").Top(),
              250 - static_cast<int>(state().MicGainPercent) * 200 / 100);
    JumpMicKnob(*form, 5);  // above the travel: 100 %
    EXPECT_EQ(mic->volumeScalar, 1.0f);
    EXPECT_EQ(state().MicGainPercent, 100u);
    EXPECT_EQ(Image(L"MicSliderImage").Top(), 50);
}

TEST_F(KnobMovesTest, ASpeakerSlidesAlongTheStageEdgeAndStaysInTheCircle) {
    Image(L"VirtualPicImage").SetBounds(100, 100, 200, 200);
    ui::TImage& icon = Image(L"VirtualCImage");
    icon.SetBounds(200, 150, 16, 16);
    struct Case {
        ui::Point to;
        ui::Point at;
    };
    // In the first four cases the icon moves on at least one axis; the last move is refused.
    for (const Case& c : {Case{{230, 120}, {230, 120}},   // inside
                          Case{{220, 108}, {220, 120}},   // above the picture's margin: x only
                          Case{{110, 200}, {220, 200}},   // left margin is strict: y only
                          Case{{111, 200}, {111, 200}},   // just inside
                          Case{{290, 290}, {111, 200}}})  // outside the circle: refused
    {
        MoveSpeaker(*form, icon, c.to.x, c.to.y);
        EXPECT_EQ((ui::Point{icon.Left(), icon.Top()}), c.at) << c.to.x << "," << c.to.y;
    }
    // Four requests, one for each of the first four cases, each of which moved the icon.
    EXPECT_EQ(driver().requests().size(), 4u);  // a move refused as a whole sends nothing
    // The measured distance belongs to the last accepted position, 111,200.
    EXPECT_NEAR(state().Speakers[geometry::kC].distance, 89.0, 1e-9);
}

}  // namespace
}  // namespace panel::sound::testing
