// Painting an area from the topmost picture that hides everything below it: the pixels are
// those of blending every layer, and what is hidden is neither drawn nor decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "ui/ui.h"
#include "ui/win32/gdiplus_pictures.h"
#include "ui/win32/painter.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

// The form is exactly the size of the layers, so the back buffer prepared below covers the whole
// form.
constexpr int kWidth = 40, kHeight = 20;

class LayersForm : public TForm {
  public:
    explicit LayersForm(TComponent& app) : TForm(app, L"LayersTestForm") {
        SetBorderStyle(BorderStyle::None);
        SetClientSize(kWidth, kHeight);
    }
};

// 0xAARRGGBB, not premultiplied.
using Colour = std::uint32_t;

// Asks GDI+ for the size of its encoder list and fills one byte buffer that is viewed as an array
// of ImageCodecInfo. The byte count is used rather than count times the struct size, because the
// codecs' strings share that buffer. Returns false when GDI+ fails or no encoder has the PNG MIME
// type.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<std::uint8_t> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) == L"image/png") {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// What GDI's alpha blend gives for a source over an opaque destination, channel by channel.
Colour Over(Colour source, Colour below) {
    // The source alpha, from 0 to 255; the result is always opaque.
    const std::uint32_t a = source >> 24;
    Colour result = 0xFF000000u;
    // Shifts 0, 8 and 16 cover blue, green and red. Example: kSeeThrough over kRed has a = 128.
    // Red is 0x20*128/255 = 16 plus 0xC0*127/255 = 95, giving 111 (0x6F). Green is 32 + 7 = 0x27
    // and blue is 96 + 7 = 0x67, so the result is 0xFF6F2767.
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (source >> shift & 0xFF) * a / 255;  // premultiplied
        const std::uint32_t d = below >> shift & 0xFF;
        result |= (s + d * (255 - a) / 255) << shift;
    }
    return result;
}

class PaintLayersTest : public ::testing::Test {
  protected:
    // Members initialise in the order they are declared, so the platform exists before the backend
    // takes its files and the app takes the backend.
    PaintLayersTest() : api(real.platform()), backend(api.files), app(backend) {
        folder = std::filesystem::temp_directory_path() / "ui_paint_layers_test";
        std::filesystem::create_directories(folder);
        // Called before Layer makes any Gdiplus::Bitmap.
        GdiplusSession::Need();
    }
    ~PaintLayersTest() override { std::filesystem::remove_all(folder); }

    // Fills an ARGB bitmap of the rectangle's size with colour(x, y), saves it as a PNG named
    // after the layer, and loads that PNG into a new TImage at the rectangle. Each layer added
    // later lies above the ones before it.
    TImage& Layer(TForm& form, const wchar_t* name, Rect r,
                  const std::function<Colour(int, int)>& colour) {
        Gdiplus::Bitmap bitmap(r.Width(), r.Height(), PixelFormat32bppARGB);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
        CLSID png{};
        EXPECT_TRUE(PngEncoder(png));
        const std::wstring path = (folder / (std::wstring(name) + L".png")).wstring();
        EXPECT_EQ(bitmap.Save(path.c_str(), &png, nullptr), Gdiplus::Ok);
        TImage& image = form.Add<TImage>(name);
        image.SetBounds(r.left, r.top, r.Width(), r.Height());
        image.LoadPicture(path);
        return image;
    }
    // GetPixel returns 0x00BBGGRR; it is rebuilt here as opaque 0xAARRGGBB so it can be compared
    // with a Colour.
    static Colour At(HDC dc, int x, int y) {
        const COLORREF c = GetPixel(dc, x, y);
        return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    // Compares blue, green and red within 1 each and ignores alpha. This allows for integer
    // rounding in Over differing from GDI's.
    static bool Near(Colour a, Colour b) {
        for (int shift = 0; shift <= 16; shift += 8)
            if (std::abs(static_cast<int>(a >> shift & 0xFF) -
                         static_cast<int>(b >> shift & 0xFF)) > 1)
                return false;
        return true;
    }

    platform::win32::Win32Platform real;
    platform::Platform api;
    Win32Backend backend;
    TApplication app;
    std::filesystem::path folder;
};

TEST_F(PaintLayersTest, AnAreaPaintsFromTheTopmostPictureThatHidesItsWholePart) {
    // kRed and kCard are opaque; kSeeThrough has alpha 0x80 and kSprite has alpha 0x60.
    constexpr Colour kRed = 0xFFC01010, kCard = 0xFF20A040, kSeeThrough = 0x802040C0,
                     kSprite = 0x601030F0;
    LayersForm& form = app.CreateForm<LayersForm>();
    TImage& under = Layer(form, L"Under", {0, 0, kWidth, kHeight}, [](int, int) { return kRed; });
    // Opaque but for its right quarter.
    Layer(form, L"Card", {0, 0, kWidth, kHeight},
          [](int x, int) { return x >= 30 ? kSeeThrough : kCard; });
    // A 10 by 10 sprite whose top left corner is at (4, 4).
    Layer(form, L"Sprite", {4, 4, 14, 14}, [](int, int) { return kSprite; });

    PaintTools tools;
    HDC screen = GetDC(nullptr);
    ASSERT_NE(tools.buffer.Prepare(screen, kWidth, kHeight), nullptr);
    ReleaseDC(nullptr, screen);
    HDC dc = tools.buffer.Dc();

    // Across x 0 to 19 the card is fully opaque, since its see-through part starts at x 30, so the
    // red layer under it can be skipped.
    PaintForm(form, {0, 0, 20, 20}, tools);  // the card hides the picture under it here
    EXPECT_TRUE(Near(At(dc, 1, 1), kCard)) << std::hex << At(dc, 1, 1);
    // (8, 8) lies inside the sprite, so the sprite blends over the card there.
    EXPECT_TRUE(Near(At(dc, 8, 8), Over(kSprite, kCard))) << std::hex << At(dc, 8, 8);
    EXPECT_FALSE(AsGdiplus(under.GetPicture())->Decoded());  // neither drawn nor decoded

    // This area holds x 30 to 39, where the card lets the red show through, so the red picture has
    // to be decoded and drawn.
    PaintForm(form, {20, 0, kWidth, kHeight}, tools);  // here it shows through the card
    EXPECT_TRUE(Near(At(dc, 25, 5), kCard)) << std::hex << At(dc, 25, 5);
    EXPECT_TRUE(Near(At(dc, 35, 5), Over(kSeeThrough, kRed))) << std::hex << At(dc, 35, 5);
    EXPECT_TRUE(AsGdiplus(under.GetPicture())->Decoded());
}

}  // namespace
}  // namespace ui::win32
