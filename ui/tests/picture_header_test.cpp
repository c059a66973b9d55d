/*
 * Checks that a picture's format is taken from its file extension and its size from the start of
 * PNG, BMP and JPEG data. Data that is cut short, of another format, or zero-sized is refused.
 */
#include <gtest/gtest.h>

#include "ui/picture_header.h"
#include "ui/tests/picture_bytes.h"

namespace ui {
namespace {

using testing::BmpHeader;
using testing::JpegHeader;
using testing::PngHeader;

TEST(PictureHeader, FormatComesFromTheExtensionInAnyCase) {
    EXPECT_EQ(FormatByExtension(L"C:\\skin\\a.png"), PictureFormat::Png);
    EXPECT_EQ(FormatByExtension(L"b.PNG"), PictureFormat::Png);
    EXPECT_EQ(FormatByExtension(L"c.Bmp"), PictureFormat::Bmp);
    EXPECT_EQ(FormatByExtension(L"d.jpg"), PictureFormat::Jpeg);
    EXPECT_EQ(FormatByExtension(L"e.jpeg"), PictureFormat::Jpeg);
    EXPECT_EQ(FormatByExtension(L"f.ico"), PictureFormat::Icon);
    EXPECT_EQ(FormatByExtension(L"g.txt"), PictureFormat::Unknown);
    // Only the last path part counts: a folder named like a picture gives no format.
    EXPECT_EQ(FormatByExtension(L"C:\\dir.png\\noext"), PictureFormat::Unknown);
}

TEST(PictureHeader, ReadsTheSizeOfEachFormat) {
    struct Case {
        PictureFormat format;
        platform::Bytes data;
        Size size;
    };
    const Case cases[] = {
        {PictureFormat::Png, PngHeader(800, 500), {800, 500}},
        {PictureFormat::Bmp, BmpHeader(57, 49), {57, 49}},
        {PictureFormat::Bmp, BmpHeader(30, -20), {30, 20}},  // top-down rows
        {PictureFormat::Jpeg, JpegHeader(640, 480), {640, 480}},
    };
    for (const Case& c : cases) {
        const auto size = ReadPictureSize(c.format, c.data);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(PictureHeader, RefusesTruncatedOrForeignData) {
    auto png = PngHeader(10, 10);
    // Twenty bytes keep the width but cut off the height, which starts at offset 20.
    png.resize(20);
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Png, png));
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Png, BmpHeader(1, 1)));
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Bmp, PngHeader(1, 1)));
    // Four bytes hold no frame header at all.
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Jpeg, {0xFF, 0xD8, 0xFF, 0xD9}));
    auto jpeg = JpegHeader(5, 5);
    // Twelve bytes keep the frame marker but none of the sizes after it.
    jpeg.resize(12);  // cut inside the frame header
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Jpeg, jpeg));
    // A zero width is refused as well.
    EXPECT_FALSE(ReadPictureSize(PictureFormat::Png, PngHeader(0, 5)));
}

}  // namespace
}  // namespace ui
