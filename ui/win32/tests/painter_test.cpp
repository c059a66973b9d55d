// The fonts and the back buffer a form window keeps between paints: made once, reused while
// nothing changes, and every GDI object deleted when let go.
#include <gtest/gtest.h>

#include <vector>

#include "ui/win32/painter.h"

namespace ui::win32 {
namespace {

// GetObjectType returns 0 once a handle no longer names a GDI object; the tests use this to show
// that a handle was deleted.
bool Alive(HGDIOBJ object) {
    return GetObjectType(object) != 0;
}

// Colour is part of TFont but not of the cache key: black and white give the same HFONT. A
// different face, size or weight each makes a new font.
TEST(FontCache, OneFontPerFaceSizeAndWeightWhateverTheColour) {
    FontCache cache;
    const HFONT plain = cache.Get({L"Tahoma", 8, kClBlack, false});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cache.Get({L"Tahoma", 8, kClWhite, false}), plain);
    EXPECT_EQ(cache.Count(), 1u);
    const HFONT bold = cache.Get({L"Tahoma", 8, kClBlack, true});
    const HFONT larger = cache.Get({L"Tahoma", 10, kClBlack, false});
    const HFONT other = cache.Get({L"Arial", 8, kClBlack, false});
    EXPECT_NE(bold, plain);
    EXPECT_NE(larger, plain);
    EXPECT_NE(other, plain);
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Get({L"Tahoma", 8, kClBlack, true}), bold);

    // Reads back the LOGFONT the cache built, to check the weight and face it was given.
    LOGFONTW made{};
    ASSERT_EQ(GetObjectW(bold, sizeof(made), &made), static_cast<int>(sizeof(made)));
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_STREQ(made.lfFaceName, L"Tahoma");
    ASSERT_EQ(GetObjectW(larger, sizeof(made), &made), static_cast<int>(sizeof(made)));
    EXPECT_EQ(made.lfWeight, FW_NORMAL);
    // A negative lfHeight asks GDI for a character height rather than a cell height.
    EXPECT_LT(made.lfHeight, 0);  // a character height, in pixels
}

// Clear deletes its fonts at once, and a later Get makes new ones. The fonts still held when the
// cache is destroyed are deleted with it.
TEST(FontCache, ClearingAndDestroyingDeleteTheFonts) {
    std::vector<HFONT> fonts;
    {
        FontCache cache;
        fonts.push_back(cache.Get({L"Tahoma", 8, kClBlack, false}));
        cache.Clear();
        EXPECT_EQ(cache.Count(), 0u);
        EXPECT_FALSE(Alive(fonts[0]));
        fonts.push_back(cache.Get({L"Tahoma", 8, kClBlack, false}));
        fonts.push_back(cache.Get({L"Tahoma", 9, kClBlack, true}));
        EXPECT_TRUE(Alive(fonts[1]));
        EXPECT_TRUE(Alive(fonts[2]));
    }
    for (HFONT f : fonts)
        EXPECT_FALSE(Alive(f));
}

// Sizes 1 to 64 fill the cache. Asking for a 65th deletes all 64 and keeps only the new one, so
// the count drops to 1.
TEST(FontCache, AProgramThatKeepsAskingForNewFontsDoesNotPileThemUp) {
    FontCache cache;
    std::vector<HFONT> fonts;
    for (int size = 1; size <= 64; ++size)
        fonts.push_back(cache.Get({L"Tahoma", size, kClBlack, false}));
    EXPECT_EQ(cache.Count(), 64u);
    const HFONT next = cache.Get({L"Tahoma", 65, kClBlack, false});
    EXPECT_TRUE(Alive(next));
    EXPECT_EQ(cache.Count(), 1u);
    for (HFONT f : fonts)
        EXPECT_FALSE(Alive(f));
}

// A font survives a sweep only if it was asked for since the previous sweep. Both were asked for
// before the first sweep. Between the two sweeps only the Tahoma font is asked for again (the
// white colour maps to the same key), so Arial goes.
TEST(FontCache, ASweepDeletesTheFontsNotAskedForSinceTheLastOne) {
    FontCache cache;
    const HFONT kept = cache.Get({L"Tahoma", 8, kClBlack, false});
    const HFONT former = cache.Get({L"Arial", 9, kClBlack, false});
    cache.Sweep();  // both were asked for: both stay
    EXPECT_TRUE(Alive(kept));
    EXPECT_TRUE(Alive(former));
    EXPECT_EQ(cache.Get({L"Tahoma", 8, kClWhite, false}), kept);
    cache.Sweep();
    EXPECT_TRUE(Alive(kept));
    EXPECT_FALSE(Alive(former));
    EXPECT_EQ(cache.Count(), 1u);
}

// Holds the screen DC for each test and releases it afterwards.
class BackBufferTest : public ::testing::Test {
  protected:
    BackBufferTest() : screen(GetDC(nullptr)) {}
    ~BackBufferTest() override { ReleaseDC(nullptr, screen); }

    // The bitmap currently selected into the DC, which is the one the buffer draws into.
    static HBITMAP BitmapOf(HDC dc) {
        return static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    }
    static SIZE SizeOf(HBITMAP bitmap) {
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        return {info.bmWidth, info.bmHeight};
    }

    HDC screen;
};

// For the same size, the buffer keeps the same DC and bitmap, and what was drawn stays, so a paint
// only has to redraw what changed.
TEST_F(BackBufferTest, KeepsItsBitmapAndWhatWasDrawnWhileTheSizeStays) {
    ASSERT_NE(screen, nullptr);
    BackBuffer buffer;
    const HDC dc = buffer.Prepare(screen, 80, 50);
    ASSERT_NE(dc, nullptr);
    const HBITMAP bitmap = BitmapOf(dc);
    EXPECT_EQ(SizeOf(bitmap).cx, 80);
    EXPECT_EQ(SizeOf(bitmap).cy, 50);
    SetPixel(dc, 10, 10, RGB(1, 2, 3));
    EXPECT_EQ(buffer.Prepare(screen, 80, 50), dc);
    EXPECT_EQ(BitmapOf(dc), bitmap);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(1, 2, 3));
}

// A new width makes a new bitmap, and the old bitmap is deleted straight away.
TEST_F(BackBufferTest, ANewSizeGetsANewBitmapAndTheOldOneIsDeleted) {
    BackBuffer buffer;
    const HDC first = buffer.Prepare(screen, 80, 50);
    const HBITMAP firstBitmap = BitmapOf(first);
    const HDC second = buffer.Prepare(screen, 100, 50);
    ASSERT_NE(second, nullptr);
    const HBITMAP secondBitmap = BitmapOf(second);
    EXPECT_EQ(SizeOf(secondBitmap).cx, 100);
    EXPECT_FALSE(Alive(firstBitmap));
    // The DC is checked only when its handle changed, because a deleted DC's handle value can be
    // handed out again to the new one.
    if (second != first) {  // a handle value may come back for the new one
        EXPECT_FALSE(Alive(first));
    }
    // Release deletes the DC and the bitmap at once, without waiting for the buffer to be
    // destroyed.
    buffer.Release();
    EXPECT_FALSE(Alive(second));
    EXPECT_FALSE(Alive(secondBitmap));
}

TEST_F(BackBufferTest, DestroyingItDeletesTheDeviceContextAndTheBitmap) {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    {
        BackBuffer buffer;
        dc = buffer.Prepare(screen, 32, 32);
        bitmap = BitmapOf(dc);
        EXPECT_TRUE(Alive(dc));
        EXPECT_TRUE(Alive(bitmap));
    }
    EXPECT_FALSE(Alive(dc));
    EXPECT_FALSE(Alive(bitmap));
}

// MeasureCaption measures in the back buffer's DC, made on first use and kept across calls. Its
// results must match DrawTextW with DT_CALCRECT on the screen DC, using the same cached font.
TEST_F(BackBufferTest, CaptionsMeasureInOneKeptDcAsOnTheScreen) {
    PaintTools tools;
    struct Case {
        TFont font;
        const wchar_t* text;
        int wrapWidth;
    };
    const Case cases[] = {
        {{L"Tahoma", 8, kClBlack, false}, L"60 Hz", 0},
        {{L"Tahoma", 12, kClBlack, true}, L"Virtual 7.1", 0},
        {{L"Arial", 9, kClBlack, false}, L"A caption that breaks into lines at its words", 80},
    };
    HDC kept = nullptr;
    for (const Case& c : cases) {
        const Size measured = MeasureCaption(c.font, c.text, c.wrapWidth, tools);
        // The first measurement creates the DC; each later one has to reuse it.
        if (!kept) kept = tools.buffer.Dc();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(tools.buffer.Dc(), kept);  // one DC for all
        // What the screen's own DC gives for the same font.
        HGDIOBJ old = SelectObject(screen, tools.fonts.Get(c.font));
        // With a width of 0 and no word break, DT_CALCRECT widens the box to fit one line. With 80
        // and DT_WORDBREAK, the width is kept and the text breaks at words, so the height grows.
        RECT box{0, 0, c.wrapWidth, 0};
        DrawTextW(screen, c.text, -1, &box,
                  DT_CALCRECT | DT_EXPANDTABS | (c.wrapWidth > 0 ? DT_WORDBREAK : 0));
        SelectObject(screen, old);
        EXPECT_EQ(measured.width, box.right - box.left) << c.text;
        EXPECT_EQ(measured.height, box.bottom - box.top) << c.text;
        EXPECT_GT(measured.width, 0) << c.text;
    }
    // An empty caption measures 0 wide but still one line high, the same height as "60 Hz".
    const Size empty = MeasureCaption(cases[0].font, L"", 0, tools);
    EXPECT_EQ(empty.width, 0);  // no width, but the height of a line
    EXPECT_EQ(empty.height, MeasureCaption(cases[0].font, L"60 Hz", 0, tools).height);
}

}  // namespace
}  // namespace ui::win32
