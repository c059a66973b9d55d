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
        // Each test works on its own scratch copy of the Midnight skin, which must pass CheckSkin
        // before anything is broken.
        skin = ScratchCopy(StageDir() / "Skin" / "Midnight");
        ini = skin / "SkinSetting.ini";
        ASSERT_TRUE(CheckSkin(skin).empty()) << Join(CheckSkin(skin));
    }
    fs::path skin, ini;
};

// One line of SkinSetting.ini replaced (or removed: an empty line), each on the intact skin.
TEST_F(SkinCheck, FindsWhatABrokenLineBreaks) {
    struct Case {
        const char* prefix;
        const char* line;
        bool geometry;  // CheckSkinGeometry instead of CheckSkin
        const char* problem;
    };
    // A removed line and an empty value both count as missing. In "112,12O" the last character is
    // the letter O, not a zero.
    const Case cases[] = {
        {"EQ3600HzSliderImage=", "", false, "[EQ] EQ3600HzSliderImage: missing"},
        {"VirtualSUBImage=", "VirtualSUBImage=", false, "[Virtual7ch1] VirtualSUBImage: missing"},
        {"CloseImageUp=", "CloseImageUp=close_up.png,780,14,28,28", false,
         "[Main] CloseImageUp: picture lies outside"},
        {"MicValueImage=", "MicValueImage=value_box.png,440,344,80,28", false,
         "[Mic] MicValueImage: record size 80x28"},
        {"EQSlider=", "EQSlider=112,12O", false, "[EQ] EQSlider: needs 2 strict integers"},
        {"EQSlider=", "EQSlider=112", false, "[EQ] EQSlider: needs 2 strict integers"},
        {"BevelLine=", "BevelLine=off", false, "[Main] BevelLine: needs 1 strict integers"},
        {"MicBarDownImage=", "MicBarDownImage=mic_track_rest.png,458,112,24,220", false,
         "[Mic] MicBarDownImage: names no page"},
        {"EQ60HzSliderImage=", "EQ60HzSliderImage=slider_knob.png,310,240,40,20", true,
         "[EQ] EQ60HzSliderImage: knob outside"},
        {"EQSlider=", "EQSlider=112,160", true, "does not fit the 3D knobs"},
        {"VirtualCenter=", "VirtualCenter=388,240,220", true,
         "the speaker leaves the stage picture"},
        {"MicProgressLength=", "MicProgressLength=600", true, "[Mic] MicProgressLength"},
    };
    const std::string intact = ReadFile(ini);
    for (const Case& c : cases) {
        // The intact text is restored before every case, so each problem stems from one edit and a
        // prefix may recur, as EQSlider does three times.
        WriteFile(ini, intact);
        // ReplaceLine ends its line with CRLF, or drops the line when the replacement is empty.
        ReplaceLine(ini, c.prefix, c.line);
        // Geometry cases go to CheckSkinGeometry, the rest to CheckSkin; the expected text only
        // has to appear inside some problem.
        const std::vector<std::string> problems =
            c.geometry ? CheckSkinGeometry(skin) : CheckSkin(skin);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.line << "\n" << Join(problems);
    }
}

// One file of the skin removed, each on the intact skin.
TEST_F(SkinCheck, FindsAMissingFile) {
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {
        {"led_on.png", "[Main] LedImageDown: picture led_on.png is missing"},
        {"3D/link_inv.png", "[3D] D3AlphaInvImage: picture missing from the 3D"},
        {"MainForm_Frame.rgn", "window outline MainForm_Frame.rgn is missing"},
    };
    for (const Case& c : cases) {
        // A case may name a file in a subfolder, as 3D/link_inv.png does.
        const fs::path file = skin / c.file;
        const std::string bytes = ReadFile(file);
        fs::remove(file);
        const std::vector<std::string> problems = CheckSkin(skin);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.file << "\n" << Join(problems);
        // EXPECT does not return early, so the bytes are written back even when the case fails and
        // the next case starts from the intact skin.
        WriteFile(file, bytes);
    }
}

TEST_F(SkinCheck, FindsABrokenWindowOutline) {
    std::string rgn = ReadFile(skin / "MainForm_Frame.rgn");
    // Dropping the last 16 bytes removes one rectangle record in the layout ReadOutline reads, so
    // the count in the header no longer matches the file.
    WriteFile(skin / "MainForm_Frame.rgn", rgn.substr(0, rgn.size() - 16));
    EXPECT_TRUE(Mentions(CheckSkin(skin), "window outline: rectangle count"));
}

TEST_F(SkinCheck, FindsAUtf8SkinFile) {
    // Putting the UTF-8 byte-order mark in front makes the file neither plain ASCII nor UTF-16LE.
    WriteFile(ini, "\xEF\xBB\xBF" + ReadFile(ini));
    EXPECT_TRUE(Mentions(CheckSkin(skin), "neither ASCII nor UTF-16LE"));
}

}  // namespace
}  // namespace datatest
