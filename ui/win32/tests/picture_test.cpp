// Pictures as the Windows backend keeps them: the header checked at load, the pixels decoded
// on first use into a premultiplied DIB section, and that bitmap deleted with the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "ui/error.h"
#include "ui/win32/gdiplus_pictures.h"
#include "ui/win32/picture_decoder.h"

namespace ui::win32 {
namespace {

// Writes v little-endian, low byte first, at byte offset at.
void Put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 24-bit bottom-up BMP of one row of pixels (0xRRGGBB each).
std::vector<std::uint8_t> OneRowBmp(const std::vector<std::uint32_t>& rgb) {
    // Each BMP row is padded to a multiple of 4 bytes: 3 pixels take 9 bytes, and (9 + 3) / 4 * 4
    // = 12.
    const std::size_t row = (rgb.size() * 3 + 3) / 4 * 4;
    // 54 bytes is the 14-byte file header plus the 40-byte BITMAPINFOHEADER; the fields left at
    // zero give uncompressed BI_RGB.
    std::vector<std::uint8_t> d(54 + row, 0);
    d[0] = 'B';
    d[1] = 'M';
    // Offsets 2, 10, 14, 18 and 22 hold the file size, the pixel data offset, the info header
    // size, the width and a height of 1. A positive height means bottom-up; bytes 26 and 28 hold 1
    // plane and 24 bits per pixel.
    Put32(d, 2, static_cast<std::uint32_t>(d.size()));
    Put32(d, 10, 54);
    Put32(d, 14, 40);
    Put32(d, 18, static_cast<std::uint32_t>(rgb.size()));
    Put32(d, 22, 1);
    d[26] = 1;
    d[28] = 24;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Each pixel is stored in the order blue, green, red.
        d[54 + 3 * i] = static_cast<std::uint8_t>(rgb[i]);
        d[54 + 3 * i + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
        d[54 + 3 * i + 2] = static_cast<std::uint8_t>(rgb[i] >> 16);
    }
    return d;
}

// Every test gets a fresh temporary folder and a GDI+ session that lasts as long as the test.
class PictureTest : public ::testing::Test {
  protected:
    PictureTest() : api(real.platform()) {
        folder = std::filesystem::temp_directory_path() / "ui_picture_test";
        std::filesystem::create_directories(folder);
    }
    ~PictureTest() override { std::filesystem::remove_all(folder); }
    // The temporary ofstream closes at the end of the statement, so the file is complete before
    // the path is returned and loaded.
    std::wstring Write(const wchar_t* name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }

    platform::win32::Win32Platform real;
    platform::Platform api;
    GdiplusSession gdiplus;
    std::filesystem::path folder;
};

TEST_F(PictureTest, DecodedOnFirstUseIntoPremultipliedPixelsThatGoWithThePicture) {
    const std::vector<std::uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF};
    // Loading reads the header, which gives a size of 3 by 1, without decoding the pixels.
    Picture picture = LoadGdiplusPicture(api.files, Write(L"row.bmp", OneRowBmp(colours)));
    EXPECT_EQ(picture.size, (Size{3, 1}));
    const GdiplusPicture* data = AsGdiplus(picture);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->Decoded());  // nothing decoded before it is drawn
    // The first call to Pixels decodes; later calls return the same bitmap.
    const HBITMAP pixels = data->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(data->Decoded());
    EXPECT_EQ(data->Pixels(), pixels);  // decoded once
    const auto* bgra = static_cast<const std::uint32_t*>(data->Bits());
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(bgra[i], 0xFF000000u | colours[i]) << i;  // opaque: premultiplied as they are
    EXPECT_EQ(GetObjectType(pixels), static_cast<DWORD>(OBJ_BITMAP));
    const HDC dc = data->Dc();  // kept with the pixels selected
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(data->Dc(), dc);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), pixels);
    // Assigning an empty Picture drops the last copy, which deletes the bitmap and its DC.
    picture = {};
    // Deleted with the last copy of the picture.
    EXPECT_EQ(GetObjectType(pixels), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST_F(PictureTest, TheHeaderDecidesAtLoadAndBrokenContentsDrawNothing) {
    // A valid header over contents no decoder takes.
    std::vector<std::uint8_t> broken = OneRowBmp({0x123456, 0x654321});
    broken.resize(30);
    Put32(broken, 2, 1000);
    const Picture picture = LoadGdiplusPicture(api.files, Write(L"broken.bmp", broken));
    EXPECT_EQ(picture.size, (Size{2, 1}));
    EXPECT_EQ(AsGdiplus(picture)->Pixels(), nullptr);

    struct Case {
        const wchar_t* file;
        std::vector<std::uint8_t> bytes;
        ErrorKind kind;
    };
    // Bytes that are not a BMP, and a real BMP under an unknown extension, both fail with
    // ErrorKind::Picture when loaded.
    const Case cases[] = {
        {L"text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'}, ErrorKind::Picture},
        {L"row.xyz", OneRowBmp({0x123456}), ErrorKind::Picture},
    };
    for (const Case& c : cases) {
        try {
            (void)LoadGdiplusPicture(api.files, Write(c.file, c.bytes));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Kind(), c.kind);
        }
    }
    // A file that does not exist fails with FileOpen instead, a different kind of error from bad
    // contents.
    try {
        (void)LoadGdiplusPicture(api.files, (folder / L"missing.bmp").wstring());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::FileOpen);
    }
}

// Rows of distinct colours, one picture each, for the decoder.
std::vector<std::uint32_t> RowOf(std::size_t index) {
    std::vector<std::uint32_t> row(64);
    for (std::size_t x = 0; x < row.size(); ++x)
        row[x] = static_cast<std::uint32_t>((index * 40503u + x * 2654435761u) & 0xFFFFFF);
    return row;
}

TEST_F(PictureTest, DecodedAheadOnAnotherThreadAsOnFirstUse) {
    constexpr std::size_t kCount = 24;
    std::vector<Picture> pictures;
    std::vector<std::shared_ptr<const GdiplusPicture>> list;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::wstring name = L"row" + std::to_wstring(i) + L".bmp";
        pictures.push_back(LoadGdiplusPicture(api.files, Write(name.c_str(), OneRowBmp(RowOf(i)))));
        // Keeps the GdiplusPicture behind each picture, so the decoder and this thread work on the
        // same objects.
        list.push_back(std::dynamic_pointer_cast<const GdiplusPicture>(pictures.back().data));
    }
    PictureDecoder decoder;
    // Start decodes the list on another thread while the loop below calls Pixels from this one.
    // Whichever gets to a picture first must give the same pixels.
    decoder.Start(list);
    // The paint's thread takes them from the front meanwhile; each is decoded once, by one.
    for (std::size_t i = 0; i < kCount; ++i) {
        ASSERT_NE(list[i]->Pixels(), nullptr) << i;
        const auto* bgra = static_cast<const std::uint32_t*>(list[i]->Bits());
        const std::vector<std::uint32_t> row = RowOf(i);
        for (std::size_t x = 0; x < row.size(); ++x)
            ASSERT_EQ(bgra[x], 0xFF000000u | row[x]) << i << " at " << x;
    }
    // After Finish, every bitmap is still a live GDI bitmap; ending the decoder does not delete
    // what it decoded.
    decoder.Finish();
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(GetObjectType(list[i]->Pixels()), static_cast<DWORD>(OBJ_BITMAP)) << i;
    }
}

TEST_F(PictureTest, ANewListReplacesTheOldAndWhatIsLeftStaysForFirstUse) {
    std::vector<std::shared_ptr<const GdiplusPicture>> first, second;
    std::vector<Picture> kept;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::wstring name = L"list" + std::to_wstring(i) + L".bmp";
        kept.push_back(LoadGdiplusPicture(api.files, Write(name.c_str(), OneRowBmp(RowOf(i)))));
        (i < 8 ? first : second)
            .push_back(std::dynamic_pointer_cast<const GdiplusPicture>(kept.back().data));
    }
    PictureDecoder decoder;
    decoder.Start(first);
    // A second Start replaces the first list. Finish then leaves every picture in the second list
    // decoded, while the first list may be only partly decoded.
    decoder.Start(second);  // the first list is given up where it stands
    decoder.Finish();
    for (const auto& picture : second)
        EXPECT_TRUE(picture->Decoded());
    decoder.Stop();
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Decoded then or now, on first use: the same pixels.
        const auto* bgra = static_cast<const std::uint32_t*>(first[i]->Bits());
        ASSERT_NE(bgra, nullptr) << i;
        EXPECT_EQ(bgra[5], 0xFF000000u | RowOf(i)[5]) << i;
    }
}

}  // namespace
}  // namespace ui::win32
