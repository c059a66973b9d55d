// The skin check finds what breaks a skin.
#include <gtest/gtest.h>

#include "tests/data/data_fixture.h"
#include "tools/datakit/skin_check.h"

namespace datatest {
namespace {

using datakit::CheckSkin;
using datakit::CheckSkinGeometry;

class SkinCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        skin = ScratchCopy(StageDir() / "Skin" / "Midnight");
        ini = skin / "SkinSetting.ini";
        ASSERT_TRUE(CheckSkin(skin).empty()) << Join(CheckSkin(skin));
    }
    fs::path skin, ini;
};

TEST_F(SkinCheck, FindsAMissingKey) {
    ReplaceLine(ini, "EQ3600HzSliderImage=", "");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[EQ] EQ3600HzSliderImage: missing"));
}

TEST_F(SkinCheck, FindsAnEmptyKey) {
    ReplaceLine(ini, "VirtualSUBImage=", "VirtualSUBImage=");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Virtual7ch1] VirtualSUBImage: missing"));
}

TEST_F(SkinCheck, FindsAMissingPictureFile) {
    fs::remove(skin / "led_on.png");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Main] LedImageDown: picture led_on.png is missing"));
}

TEST_F(SkinCheck, FindsAPictureOutsideTheWindow) {
    ReplaceLine(ini, "CloseImageUp=", "CloseImageUp=close_up.png,780,14,28,28");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Main] CloseImageUp: picture lies outside"));
}

TEST_F(SkinCheck, FindsARecordThatDoesNotFitItsPicture) {
    ReplaceLine(ini, "MicValueImage=", "MicValueImage=value_box.png,440,344,80,28");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Mic] MicValueImage: record size 80x28"));
}

TEST_F(SkinCheck, FindsANonIntegerInAStrictKey) {
    ReplaceLine(ini, "EQSlider=", "EQSlider=112,12O");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[EQ] EQSlider: needs 2 strict integers"));
    ReplaceLine(ini, "EQSlider=", "EQSlider=112");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[EQ] EQSlider: needs 2 strict integers"));
    ReplaceLine(ini, "BevelLine=", "BevelLine=off");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Main] BevelLine: needs 1 strict integers"));
}

TEST_F(SkinCheck, FindsALowerBarThatWouldShowOnEveryPage) {
    ReplaceLine(ini, "MicBarDownImage=", "MicBarDownImage=mic_track_rest.png,458,112,24,220");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[Mic] MicBarDownImage: names no page"));
}

TEST_F(SkinCheck, FindsALinkModePictureMissingFromThe3DFolder) {
    fs::remove(skin / "3D" / "link_inv.png");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "[3D] D3AlphaInvImage: picture missing from the 3D"));
}

TEST_F(SkinCheck, FindsABrokenWindowOutline) {
    std::string rgn = ReadFile(skin / "MainForm_Frame.rgn");
    WriteFile(skin / "MainForm_Frame.rgn", rgn.substr(0, rgn.size() - 16));
    EXPECT_TRUE(Mentions(CheckSkin(skin), "window outline: rectangle count"));
    fs::remove(skin / "MainForm_Frame.rgn");
    EXPECT_TRUE(Mentions(CheckSkin(skin), "window outline MainForm_Frame.rgn is missing"));
}

TEST_F(SkinCheck, FindsAUtf8SkinFile) {
    WriteFile(ini, "\xEF\xBB\xBF" + ReadFile(ini));
    EXPECT_TRUE(Mentions(CheckSkin(skin), "neither ASCII nor UTF-16LE"));
}

TEST_F(SkinCheck, GeometryFindsAKnobOutsideItsTravel) {
    ReplaceLine(ini, "EQ60HzSliderImage=", "EQ60HzSliderImage=slider_knob.png,310,240,40,20");
    EXPECT_TRUE(Mentions(CheckSkinGeometry(skin), "[EQ] EQ60HzSliderImage: knob outside"));
}

TEST_F(SkinCheck, GeometryFindsATravelThe3DKnobsCannotUse) {
    ReplaceLine(ini, "EQSlider=", "EQSlider=112,160");
    EXPECT_TRUE(Mentions(CheckSkinGeometry(skin), "does not fit the 3D knobs"));
}

TEST_F(SkinCheck, GeometryFindsSpeakersLeavingTheStage) {
    ReplaceLine(ini, "VirtualCenter=", "VirtualCenter=388,240,220");
    EXPECT_TRUE(Mentions(CheckSkinGeometry(skin), "the speaker leaves the stage picture"));
}

TEST_F(SkinCheck, GeometryFindsAMeterLongerThanItsPicture) {
    ReplaceLine(ini, "MicProgressLength=", "MicProgressLength=600");
    EXPECT_TRUE(Mentions(CheckSkinGeometry(skin), "[Mic] MicProgressLength"));
}

}  // namespace
}  // namespace datatest
