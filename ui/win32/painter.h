// Draws a form's graphic controls (pictures with their alpha, captions, bevels) into a device
// context, and measures captions.
#pragma once

#include <string>

#include "ui/geometry.h"
#include "ui/label.h"
#include "ui/win32/gdiplus_include.h"

namespace ui {
class TForm;
}

namespace ui::win32 {

void PaintForm(HDC dc, TForm& form, const Rect& area);
Size MeasureCaption(const TFont& font, const std::wstring& text, int wrapWidth);

// A GDI font for a framework font (points at the screen's pixel density).
class FontHandle {
  public:
    explicit FontHandle(const TFont& font);
    ~FontHandle();
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    HFONT Get() const { return font_; }

  private:
    HFONT font_;
};

}  // namespace ui::win32
