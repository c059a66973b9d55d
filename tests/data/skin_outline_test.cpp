// Each skin's window outline follows the shape of its background picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>

#include "tests/data/data_fixture.h"
#include "tools/datakit/skin_reader.h"

namespace datatest {
namespace {

// One rectangle of the outline; right and bottom are exclusive, as the fill loops use them.
struct Rect {
    std::int32_t left, top, right, bottom;
};

// The rectangle count is the little-endian 32-bit value at offset 8, and the rectangles follow
// from offset 32, 16 bytes each as left, top, right, bottom; a file under 32 bytes gives no
// rectangles.
std::vector<Rect> ReadOutline(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    auto i32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Builds the value from byte 3 down to byte 0, so byte 0 ends lowest: little-endian.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<std::int32_t>(v);
    };
    std::vector<Rect> rects;
    if (bytes.size() < 32) return rects;
    for (std::int32_t n = 0; n < i32(8); ++n) {
        const std::size_t at = 32 + 16 * static_cast<std::size_t>(n);
        rects.push_back({i32(at), i32(at + 4), i32(at + 8), i32(at + 12)});
    }
    return rects;
}

// Loads the picture through libpng's simplified API as gray plus alpha, two bytes per pixel, and
// keeps every second byte, the alpha; on failure the vector is empty and width and height keep
// their old values.
std::vector<unsigned char> LoadAlpha(const fs::path& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> alpha;
    if (!png_image_begin_read_from_file(&png, path.string().c_str())) return alpha;
    png.format = PNG_FORMAT_GA;
    // With GA this is width × height × 2 bytes; the row stride 0 below means rows packed without
    // gaps.
    std::vector<unsigned char> ga(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, ga.data(), 0, nullptr)) return alpha;
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    for (std::size_t i = 1; i < ga.size(); i += 2)
        alpha.push_back(ga[i]);
    return alpha;
}

class SkinOutline : public ::testing::TestWithParam<std::string> {};

TEST_P(SkinOutline, CoversExactlyTheOpaquePartOfTheBackground) {
    const fs::path skin = StageDir() / "Skin" / GetParam();
    auto ini = datakit::LoadSkinSetting(skin);
    ASSERT_TRUE(ini);
    int width = 0, height = 0;
    auto alpha = LoadAlpha(skin / datakit::ParsePicture(ini->Get(L"Main", L"MainFormImage")).file,
                           width, height);
    // A failed load leaves width at 0, so these asserts also stop before alpha is indexed.
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 500);
    std::vector<char> inside(static_cast<std::size_t>(width * height), 0);
    for (const Rect& r : ReadOutline(skin / "MainForm_Frame.rgn")) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                inside[y * width + x] = 1;
        }
    }
    // Alpha from 64 to 192 is never counted; a pixel is wrong if it is inside with alpha under 64
    // or outside with alpha over 192.
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char a = alpha[y * width + x];
            // Anti-aliased edge pixels are partly covered and may go either way.
            if ((inside[y * width + x] && a < 64) || (!inside[y * width + x] && a > 192)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Pixel (0, 0) is the top-left corner; pixel (400, 250) is the centre of the 800 × 500
    // picture.
    EXPECT_FALSE(inside[0]) << "the corners are cut";
    EXPECT_TRUE(inside[250 * width + 400]);
}

// Each skin name becomes one test instance, and GetParam() returns that name.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinOutline, ::testing::Values("Midnight", "Daylight"));

}  // namespace
}  // namespace datatest
