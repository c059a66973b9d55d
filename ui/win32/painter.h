// Draws a form's graphic controls (pictures with their alpha, captions, bevels) into a device
// context, and measures captions; the fonts and the back buffer that painting keeps.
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
    // The next font not yet made starts the cache afresh (Clear).
    bool Full() const { return fonts_.size() >= kLimit; }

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
    HDC Dc() const { return dc_; }
    // Selects a font into the DC unless it is selected already; the font stays selected from
    // paint to paint (under Wine each selection makes the X11 driver reread the X resource
    // files). Null puts the DC's own font back, before the fonts are deleted.
    void UseFont(HFONT font);
    void Release();

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// What a window keeps for its paints (and the backend for measuring captions).
struct PaintTools {
    BackBuffer buffer;
    FontCache fonts;
    ~PaintTools() { Release(); }
    // The font selected into the buffer's DC; a cache about to start afresh gets its fonts
    // back from the DC first (a selected font cannot be deleted).
    void SelectFont(const TFont& font) {
        if (fonts.Full()) buffer.UseFont(nullptr);
        buffer.UseFont(fonts.Get(font));
    }
    // Deletes the fonts the last paints did not use (none is left selected meanwhile).
    void SweepFonts() {
        buffer.UseFont(nullptr);
        fonts.Sweep();
    }
    void Release() {
        buffer.Release();
        fonts.Clear();
    }
};

// Paints an area of the form into the tools' buffer (prepared for the window's size).
void PaintForm(TForm& form, const Rect& area, PaintTools& tools);
// Measures in a DC the tools keep from call to call (a screen DC handed out per call would be
// reset each time, and under Wine reselect its font and reread the X resource files).
Size MeasureCaption(const TFont& font, const std::wstring& text, int wrapWidth, PaintTools& tools);

}  // namespace ui::win32
