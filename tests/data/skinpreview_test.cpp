// The skin preview draws every page of both skins, with each picture where the skin puts it.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>

#include "panel/geometry/speaker_math.h"
#include "tests/data/data_fixture.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/skin_reader.h"
#include "tools/skinpreview/preview_scene.h"
#include "tools/skinpreview/render.h"
#include "tools/skinpreview/svg_scene.h"

namespace datatest {
namespace {

// Decoded pixels as 8-bit RGBA, four bytes per pixel, row after row; width and height stay 0 when
// loading fails, which the tests check before reading pixels.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Returns the four bytes of pixel (x, y) at offset 4 * (y * width + x) without bounds checks,
    // so callers keep x and y inside the image; in an 800-wide image pixel (2, 1) starts at byte
    // 3208.
    const unsigned char* At(int x, int y) const { return &rgba[4 * (y * width + x)]; }
};

// Reads a PNG with libpng's simplified API and gives an Image with width 0 when the file cannot be
// opened or decoded.
Image Load(const fs::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    // Reading the header first fills the size and the file's own format.
    if (!png_image_begin_read_from_file(&png, path.string().c_str())) return image;
    // The format is set only after the header is read, so that finishing converts any file to
    // 8-bit RGBA; PNG_IMAGE_SIZE then gives width * height * 4 bytes.
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 asks for packed rows, which matches the indexing of At.
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
    }
    return image;
}

// True when the window pixel (wx, wy) shows the picture pixel (px, py), which is opaque.
void ExpectSamePixel(const Image& window, int wx, int wy, const Image& picture, int px, int py) {
    // A picture that failed to load stops the test here rather than reading its empty buffer.
    ASSERT_GT(picture.width, 0);
    const unsigned char* a = window.At(wx, wy);
    const unsigned char* b = picture.At(px, py);
    // Only an opaque pixel is compared, because a translucent one would be blended with whatever
    // lies beneath it in the window.
    ASSERT_EQ(b[3], 255) << "pick an opaque picture pixel";
    for (int c = 0; c < 3; ++c) {
        // Each colour channel may differ by 2 to allow for the rasteriser's rounding; alpha is not
        // compared.
        EXPECT_NEAR(a[c], b[c], 2) << "channel " << c << " at " << wx << "," << wy;
    }
}

// Each test is run once per skin folder name and renders all pages again into its own output
// folder.
class SkinPreview : public ::testing::TestWithParam<std::string> {
  protected:
    fs::path Skin() const { return StageDir() / "Skin" / GetParam(); }
    // Each test draws into its own folder, so that tests may run side by side.
    fs::path Out() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // Parameterised test names carry a suffix such as "/0", which would otherwise add a folder
        // level.
        std::replace(name.begin(), name.end(), '/', '_');
        return fs::path(AUDIO_PREVIEW_WORK_DIR) / name;
    }
    // Returns the problems found while drawing; an empty list means every page was drawn to
    // pageN.png in Out().
    std::vector<std::string> Render() const {
        skinpreview::RenderOptions options;
        options.skinDir = Skin();
        options.outDir = Out();
        options.languageIni = StageDir() / "Language" / "English" / "Language.ini";
        options.rasteriser = AUDIO_RSVG_CONVERT;
        return skinpreview::RenderPages(options);
    }
};

// Pages 1 to 5 must each come out 800 by 500; a missing file loads with width 0 and fails here.
TEST_P(SkinPreview, DrawsEveryPageAtTheWindowSize) {
    auto problems = Render();
    EXPECT_TRUE(problems.empty()) << Join(problems);
    for (int page = 1; page <= 5; ++page) {
        Image image = Load(Out() / ("page" + std::to_string(page) + ".png"));
        EXPECT_EQ(image.width, 800) << page;
        EXPECT_EQ(image.height, 500) << page;
    }
}

TEST_P(SkinPreview, PutsPicturesWhereTheSkinPutsThem) {
    ASSERT_TRUE(Render().empty());
    auto ini = datakit::LoadSkinSetting(Skin());
    ASSERT_TRUE(ini);
    // The close button shows on every page, at its record's position.
    auto close = datakit::ParsePicture(ini->Get(L"Main", L"CloseImageUp"));
    Image closePicture = Load(Skin() / close.file);
    // The close button is checked on pages 1 to 4 only.
    for (int page = 1; page <= 4; ++page) {
        Image window = Load(Out() / ("page" + std::to_string(page) + ".png"));
        ASSERT_EQ(window.width, 800);
        // The close picture's pixel (14, 1) must sit at the record's position plus that offset;
        // with left 700 and top 8 that is window pixel (714, 9).
        ExpectSamePixel(window, close.left + 14, close.top + 1, closePicture, 14, 1);
    }
    // The centre speaker stands on the default layout derived from the stage centre.
    auto centre = datakit::ParseNumbers(ini->Get(L"Virtual7ch1", L"VirtualCenter"), 3);
    ASSERT_TRUE(centre);
    // Entry 2 of the layout is used as the centre speaker's top-left corner.
    auto layout = panel::geometry::DefaultLayout((*centre)[0], (*centre)[1], (*centre)[2]);
    Image speaker =
        Load(Skin() / datakit::ParsePicture(ini->Get(L"Virtual7ch1", L"VirtualCImage")).file);
    Image virtualPage = Load(Out() / "page4.png");
    // The speaker picture's pixel (half, half) is sampled, e.g. (20, 20) for a 40-pixel-wide
    // picture, so the window pixel is 20 right of and 20 below the layout point.
    const int half = speaker.width / 2;
    ExpectSamePixel(virtualPage, layout[2].x + half, layout[2].y + half, speaker, half, half);
}

TEST_P(SkinPreview, PagesDifferOnlyWherePagesShowTheirOwnPictures) {
    ASSERT_TRUE(Render().empty());
    Image eq = Load(Out() / "page1.png");
    Image mic = Load(Out() / "page3.png");
    ASSERT_EQ(eq.width, 800);
    ASSERT_EQ(mic.width, 800);
    // The content area differs, the title bar does not.
    int differentContent = 0, differentTitle = 0;
    // Every fourth pixel in each direction is sampled: 125 rows of 200 samples.
    for (int y = 0; y < 500; y += 4) {
        for (int x = 0; x < 800; x += 4) {
            // All four bytes, alpha included, must match for the sample to count as the same.
            const bool same = std::equal(eq.At(x, y), eq.At(x, y) + 4, mic.At(x, y));
            // The content area spans x 212..799 and y 68..447, about 147 by 95 = 13965 samples, of
            // which more than 1000 must differ.
            if (!same && x >= 212 && y >= 68 && y < 448) ++differentContent;
            // The title bar is the top 56 rows, 14 sampled rows of 200, and none may differ.
            if (!same && y < 56) ++differentTitle;
        }
    }
    EXPECT_GT(differentContent, 1000);
    EXPECT_EQ(differentTitle, 0);
}

// Both shipped skins run each of the three parameterised tests.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinPreview, ::testing::Values("Midnight", "Daylight"));

// Builds the scenes without rasterising, so layer sizes can be checked directly.
TEST(SkinPreviewScene, CutsTheLowerBarAtTheKnobAndTheMeterAtItsLevel) {
    std::vector<std::string> problems;
    skinpreview::PreviewState state;
    // The highest band code, so the knob should stand at the top of its travel.
    state.bandCodes[0] = 4095;  // knob at the top of its travel
    state.meterWidth = 130;
    // Pages 1 and 3 are built from the same state, and their problems gather in one list.
    skinpreview::Scene eq =
        skinpreview::BuildScene(StageDir() / "Skin" / "Midnight", 1, state, problems);
    skinpreview::Scene mic =
        skinpreview::BuildScene(StageDir() / "Skin" / "Midnight", 3, state, problems);
    ASSERT_TRUE(problems.empty()) << Join(problems);
    // Returns a copy of the first layer with that control name; a missing one records a failure
    // and yields an empty layer so the remaining checks still run.
    auto find = [](const skinpreview::Scene& s, const std::string& name) {
        for (const auto& layer : s.pictures) {
            if (layer.control == name) return layer;
        }
        ADD_FAILURE() << name;
        return skinpreview::PictureLayer{};
    };
    auto knob = find(eq, "EQ60HzSliderImage");
    auto rest = find(eq, "EQ60HzBarDownImage");
    EXPECT_EQ(knob.top, 112);  // EQ top
    // The lower bar is cut so that it ends at the knob's bottom edge: with the knob at 112 and 20
    // tall and the bar's top at 100, the bar is 32 tall.
    EXPECT_EQ(rest.height, knob.top + knob.height - rest.top);
    // The microphone meter is drawn only as wide as the meter level in the state.
    EXPECT_EQ(find(mic, "MicProgressImage").width, 130);
}

// Three input bytes make four characters; a final group of two or one byte is padded with one or
// two '='.
TEST(SkinPreviewSvg, EncodesPicturesAsBase64) {
    EXPECT_EQ(skinpreview::Base64("Man"), "TWFu");
    EXPECT_EQ(skinpreview::Base64("Ma"), "TWE=");
    EXPECT_EQ(skinpreview::Base64("M"), "TQ==");
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

TEST(SkinPreviewState, AProfileGivesTheBandsSwitchesAndEffectAndABadNumberIsReported) {
    const fs::path folder = ScratchRoot() / "SkinPreviewState";
    fs::create_directories(folder);
    const fs::path good = folder / "good.ini";
    // CRLF line ends; S1 holds five band codes, written in hex with "0x" or "$" and in decimal,
    // then the EQ switch.
    std::ofstream(good) << "[EQ]\r\nS1=0xA00,$700,1024,0x300,0x900,1\r\n[Effect]\r\n"
                           "CurrentEffect=4\r\n[Virtual7ch1]\r\n7ch1EN=0\r\n[LED]\r\nLEDON=0\r\n";
    skinpreview::PreviewState state;
    std::vector<std::string> problems;
    ASSERT_TRUE(skinpreview::ReadProfileState(good, state, problems));
    EXPECT_TRUE(problems.empty());
    // The decimal 1024 is 0x400 and "$700" is read as hex 0x700.
    const int bands[] = {0xA00, 0x700, 0x400, 0x300, 0x900};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(state.bandCodes[i], bands[i]) << i;
    EXPECT_TRUE(state.eqEnable);
    EXPECT_EQ(state.effect, 4);
    EXPECT_FALSE(state.virtualEnable);
    EXPECT_FALSE(state.ledOn);

    const fs::path bad = folder / "bad.ini";
    // The second band code is not a number.
    std::ofstream(bad) << "[EQ]\r\nS1=0xA00,loud,0x400,0x300,0x900,1\r\n[Effect]\r\n"
                          "CurrentEffect=2\r\n";
    problems.clear();
    // The call fails and its first problem quotes the text that could not be read.
    EXPECT_FALSE(skinpreview::ReadProfileState(bad, state, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("'loud'"), std::string::npos) << problems[0];
}

TEST(SkinPreviewState, ACaptionsAreaAllowsAWiderFontAndIdeographsAFullEm) {
    skinpreview::CaptionLayer latin;
    latin.text = L"Save";  // 4 x 3/4 em of 12 pixels = 36, and 4 pixels either side
    latin.left = 100;
    latin.top = 20;
    latin.pixelSize = 12;
    const skinpreview::Box a = skinpreview::CaptionBox(latin);
    // The box reaches 4 pixels beyond the text on the left and top: 100 - 4 = 96 and 20 - 4 = 16.
    EXPECT_EQ(a.left, 96);
    EXPECT_EQ(a.top, 16);
    // 100 + 36 + 4 = 140.
    EXPECT_EQ(a.right, 140);
    // 20 + 18 (1.5 em of 12) + 4 = 42.
    EXPECT_EQ(a.bottom, 42);  // 1.5 em tall
    skinpreview::CaptionLayer ideographs = latin;
    ideographs.text = L"\u4FDD\u5B58";  // two ideographs: 2 em
    // Two ideographs at a full em of 12 pixels each make 24, so 100 + 24 + 4 = 128.
    EXPECT_EQ(skinpreview::CaptionBox(ideographs).right, 128);
}

}  // namespace
}  // namespace datatest
