// Draws a form's graphic controls (pictures with their alpha, captions, bevels) into a device
// context, and measures captions; the fonts, the picture DC and the back buffer that painting
// keeps.
#pragma once

#include <compare>
#include <cstddef>
#include <map>
#include <string>

#include "ui/geometry.h"
#include "ui/label.h"
#include "ui/win32/gdiplus_include.h"

namespace ui {
class TForm;
}

namespace ui::win32 {

// GDI fonts for framework fonts, each made once per face, size and weight (the colour is
// drawn with, not part of the font) and kept until the cache goes. A window keeps one for its
// paints, the backend one for measuring.
class FontCache {
  public:
    FontCache() = default;
    ~FontCache() { Clear(); }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font stays valid until Clear; not selected anywhere between paints, so the cache may
    // be cleared between two of them.
    HFONT Get(const TFont& font);
    void Clear();
    // Deletes the fonts not asked for since the last sweep (after a paint of the whole window:
    // the fonts of a former skin or language).
    void Sweep();
    std::size_t Count() const { return fonts_.size(); }

  private:
    struct Key {
        std::wstring name;
        int size;
        bool bold;
        auto operator<=>(const Key&) const = default;
    };
    // A skin uses a handful of fonts; a program that keeps making new ones starts afresh here.
    static constexpr std::size_t kLimit = 64;
    struct Entry {
        HFONT font;
        bool used;
    };
    std::map<Key, Entry> fonts_;
};

// The off-screen bitmap a window paints into before copying to the screen, kept between
// paints and made anew only when the client size changes.
class BackBuffer {
  public:
    BackBuffer() = default;
    ~BackBuffer() { Release(); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A memory DC holding a bitmap of this size, compatible with the target.
    HDC Prepare(HDC target, int width, int height);
    void Release();

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A memory DC that pictures are selected into to be blended onto the buffer, kept from paint
// to paint (a DC made per picture costs more than the blend itself, under Wine much more).
// Between paints it holds none of them, so a picture may be deleted at any time.
class PictureDc {
  public:
    PictureDc() = default;
    ~PictureDc() { Release(); }
    PictureDc(const PictureDc&) = delete;
    PictureDc& operator=(const PictureDc&) = delete;

    // The DC with `bitmap` selected; null when no DC could be made.
    HDC Select(HBITMAP bitmap);
    // Puts the DC's own bitmap back (at the end of each paint).
    void Deselect();
    void Release();

  private:
    HDC dc_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

// What a window keeps for its paints.
struct PaintTools {
    FontCache fonts;
    PictureDc pictures;
    void Release() {
        pictures.Release();
        fonts.Clear();
    }
};

void PaintForm(HDC dc, TForm& form, const Rect& area, PaintTools& tools);
Size MeasureCaption(const TFont& font, const std::wstring& text, int wrapWidth, FontCache& fonts);

}  // namespace ui::win32
