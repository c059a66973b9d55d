/*
 * Paints a form's pictures, captions and bevels into the back buffer that a window keeps between
 * paints, and measures captions in that buffer's DC. PaintForm clips the buffer to the area being
 * repainted. PaintControls then finds the topmost control whose picture covers the area with
 * opaque pixels and draws only from that control upward; when none does, it fills the area with
 * the button-face colour first. Captions take their GDI fonts through PaintTools: FontCache makes
 * each font once and marks it used for Sweep, and BackBuffer keeps the selected font and remembers
 * the DC's own font so it can be put back before fonts are deleted.
 */
#include "ui/win32/painter.h"

#include <algorithm>
#include <vector>

#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/paint_order.h"
#include "ui/win32/gdiplus_pictures.h"

namespace ui::win32 {
namespace {

// When the screen reports no vertical DPI, 96 is used.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Left alignment needs no flag, because DT_LEFT is zero.
UINT TextFormat(const TLabel& label) {
    UINT format = DT_EXPANDTABS;
    if (label.WordWrap()) format |= DT_WORDBREAK;
    if (label.Alignment() == TextAlignment::Right) format |= DT_RIGHT;
    if (label.Alignment() == TextAlignment::Center) format |= DT_CENTER;
    return format;
}

// Stretched: GDI+ with bicubic resampling, reading the picture's own pixels.
void DrawStretched(HDC dc, const GdiplusPicture& picture, const Rect& r, const Rect& area) {
    const void* bits = picture.Bits();
    // A picture without pixels to read is skipped.
    if (!bits) return;
    GdiplusSession::Need();
    const Size size = picture.PixelSize();
    // The GDI+ bitmap reads the picture's premultiplied 32-bit pixels in place, 4 bytes per pixel
    // with no row padding. It therefore lives only as long as the picture.
    Gdiplus::Bitmap source(size.width, size.height, size.width * 4, PixelFormat32bppPARGB,
                           static_cast<BYTE*>(const_cast<void*>(bits)));
    Gdiplus::Graphics g(dc);
    // The clip keeps the stretch to the area being repainted, even though the whole picture is
    // scaled into r.
    g.SetClip(Gdiplus::Rect(area.left, area.top, area.Width(), area.Height()));
    g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(&source, Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()), 0, 0, size.width,
                size.height, Gdiplus::UnitPixel);
    // GDI+ finishes its drawing here, before later GDI calls draw into the same DC.
    g.Flush();
}

// At its own size from the top left, cut to the control and to the area being painted
// (a small repaint over a large picture blends only its part); pixels land exactly. A picture
// that hides what lies below it is copied rather than blended: the same pixels, for less work.
void DrawImage(HDC dc, const TImage& image, const Rect& r, const Rect& area, bool opaque) {
    const GdiplusPicture* picture = AsGdiplus(image.GetPicture());
    if (!picture) return;
    if (image.Stretch()) {
        DrawStretched(dc, *picture, r, area);
        return;
    }
    const Size size = picture->PixelSize();
    // For example, r starts at (10,10), the picture is 100×50 and the area is {0,0,40,40]. That
    // gives left 10, top 10, right min(110, r.right, 40) = 40 and bottom min(60, r.bottom, 40) =
    // 40, so a 30×30 block is taken from the picture's (0,0).
    const int left = std::max(r.left, area.left), top = std::max(r.top, area.top);
    const int right = std::min({r.left + size.width, r.right, area.right});
    const int bottom = std::min({r.top + size.height, r.bottom, area.bottom});
    if (right <= left || bottom <= top) return;
    HDC source = picture->Dc();
    if (!source) return;
    if (opaque) {
        BitBlt(dc, left, top, right - left, bottom - top, source, left - r.left, top - r.top,
               SRCCOPY);
        return;
    }
    // A constant alpha of 255 with AC_SRC_ALPHA blends by each pixel's own premultiplied alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, left, top, right - left, bottom - top, source, left - r.left, top - r.top,
                  right - left, bottom - top, blend);
}

// The background is filled only for a label that is not transparent. The caption is then drawn in
// the label's font colour over whatever lies below it.
void DrawLabel(HDC dc, const TLabel& label, const Rect& r, PaintTools& tools) {
    RECT box{r.left, r.top, r.right, r.bottom};
    if (!label.Transparent()) {
        HBRUSH brush = CreateSolidBrush(label.Color());
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    tools.SelectFont(label.Font());
    // Transparent text mode keeps DrawText from painting a background box behind the glyphs.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.Font().color);
    DrawTextW(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &box,
              TextFormat(label));
}

void DrawBevel(HDC dc, const TBevel& bevel, const Rect& r) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    // A raised bevel draws its light edge first, on the top or left, and its shadow second. A
    // lowered bevel swaps the two.
    HPEN first = bevel.Raised() ? light : shadow, second = bevel.Raised() ? shadow : light;
    // The DC's own pen is kept so it can be reselected before both pens are deleted, since a pen
    // still selected cannot be deleted.
    HGDIOBJ old = SelectObject(dc, first);
    auto line = [&](HPEN pen, int x1, int y1, int x2, int y2) {
        SelectObject(dc, pen);
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    switch (bevel.Shape()) {
        case BevelShape::LeftLine:
            line(first, r.left, r.top, r.left, r.bottom);
            line(second, r.left + 1, r.top, r.left + 1, r.bottom);
            break;
        case BevelShape::RightLine:
            // r.right and r.bottom lie just outside the control, so the right and bottom lines use
            // the last two pixel rows or columns inside it.
            line(first, r.right - 2, r.top, r.right - 2, r.bottom);
            line(second, r.right - 1, r.top, r.right - 1, r.bottom);
            break;
        case BevelShape::TopLine:
            line(first, r.left, r.top, r.right, r.top);
            line(second, r.left, r.top + 1, r.right, r.top + 1);
            break;
        case BevelShape::BottomLine:
            line(first, r.left, r.bottom - 2, r.right, r.bottom - 2);
            line(second, r.left, r.bottom - 1, r.right, r.bottom - 1);
            break;
        default:
            // A box draws its top and left edges with the first pen and its right and bottom edges
            // with the second. LineTo leaves out each end point, and the next line starts there.
            line(first, r.left, r.bottom - 1, r.left, r.top);
            line(first, r.left, r.top, r.right - 1, r.top);
            line(second, r.right - 1, r.top, r.right - 1, r.bottom - 1);
            line(second, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
            break;
    }
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(light);
}

// Whether the control's picture covers the whole area with opaque pixels.
bool HidesBelow(const DrawnControl& d, const Rect& area) {
    const auto* image = dynamic_cast<const TImage*>(d.control);
    // A stretched picture is resampled, so its pixels are never taken as hiding anything.
    if (!image || image->Stretch()) return false;
    const GdiplusPicture* picture = AsGdiplus(image->GetPicture());
    if (!picture) return false;
    const Size size = picture->PixelSize();
    const Rect& r = d.place;
    // The area must fall inside both the control and the picture's own unstretched size. Beyond
    // the picture nothing is drawn, so nothing is hidden there.
    if (area.left < r.left || area.top < r.top ||
        area.right > std::min(r.right, r.left + size.width) ||
        area.bottom > std::min(r.bottom, r.top + size.height))
        return false;
    // The area is passed in the picture's own coordinates. For example, a place at (100,50) and an
    // area {120,60,140,80} become {20,10,40,30}.
    return picture->OpaqueOver(
        {area.left - r.left, area.top - r.top, area.right - r.left, area.bottom - r.top});
}

// Paints the area from the topmost control that hides everything below it (or from the
// window's face when none does): what it hides is not drawn at all.
void PaintControls(HDC dc, const TForm& form, const Rect& area, PaintTools& tools) {
    const std::vector<DrawnControl> drawn = DrawnControls(form, area);
    std::size_t first = drawn.size();
    // The search runs from the topmost control downward. For example, with three controls where
    // the second hides the area, the loop stops with first = 2.
    while (first > 0 && !HidesBelow(drawn[first - 1], area))
        --first;
    const bool hidden = first > 0;
    if (hidden) {
        // Now first points at the hiding control itself. In the example above it becomes 1, so
        // controls 1 and 2 are drawn and nothing below them is.
        --first;
    } else {
        RECT box{area.left, area.top, area.right, area.bottom};
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    }
    for (std::size_t i = first; i < drawn.size(); ++i) {
        const TControl* control = drawn[i].control;
        const Rect& r = drawn[i].place;
        if (const auto* image = dynamic_cast<const TImage*>(control)) {
            // Only the hiding picture is copied with BitBlt; every picture above it is blended
            // over it.
            DrawImage(dc, *image, r, area, hidden && i == first);
        } else if (const auto* label = dynamic_cast<const TLabel*>(control)) {
            DrawLabel(dc, *label, r, tools);
        } else if (const auto* bevel = dynamic_cast<const TBevel*>(control)) {
            DrawBevel(dc, *bevel, r);
        }
    }
}

}  // namespace

// A font that is already made is marked used, so the next Sweep keeps it.
HFONT FontCache::Get(const TFont& font) {
    Key key{font.name, font.size, font.bold};
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.used = true;
        return it->second.font;
    }
    // Clearing deletes every cached font. A font still selected into a DC must be taken out first,
    // as PaintTools::SelectFont does.
    if (fonts_.size() >= kLimit) Clear();
    // A negative height asks for the character height in pixels at the screen's DPI. For example,
    // 8 pt at 96 dpi gives -MulDiv(8, 96, 72) = -11.
    const int height = -MulDiv(font.size, ScreenDpi(), 72);
    HFONT made = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
    // Without a font the DC's own draws the text; nothing is kept, the next paint tries again.
    if (made) fonts_.emplace(std::move(key), Entry{made, true});
    return made;
}

void FontCache::Clear() {
    for (const auto& [key, entry] : fonts_)
        DeleteObject(entry.font);
    fonts_.clear();
}

void FontCache::Sweep() {
    // Used marks are cleared as fonts are kept, so a font survives the next sweep only if it is
    // asked for again before then.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            DeleteObject(it->second.font);
            it = fonts_.erase(it);
        }
    }
}

HDC BackBuffer::Prepare(HDC target, int width, int height) {
    // The DC is reused while the size stays the same, along with the font it still has selected.
    if (dc_ && width == width_ && height == height_) return dc_;
    Release();
    dc_ = CreateCompatibleDC(target);
    bitmap_ = CreateCompatibleBitmap(target, width, height);
    // When either object fails, both are released and null is returned. PaintForm and
    // MeasureCaption then draw nothing.
    if (!dc_ || !bitmap_) {
        Release();
        return nullptr;
    }
    // The DC's original bitmap is kept so it can be selected back before the buffer bitmap is
    // deleted.
    original_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
    return dc_;
}

void BackBuffer::UseFont(HFONT font) {
    if (!dc_ || font == font_) return;
    if (font) {
        HGDIOBJ before = SelectObject(dc_, font);
        // If the selection fails, font_ keeps the font that is still selected.
        if (!before) return;
        // Only the first replacement records the DC's own font. Later selections return cached
        // fonts, which must not be saved as the original.
        if (!originalFont_) originalFont_ = before;
    } else if (originalFont_) {
        SelectObject(dc_, originalFont_);
        originalFont_ = nullptr;
    }
    font_ = font;
}

void BackBuffer::Release() {
    // The cached font, then the original bitmap, are put back before anything is deleted, because
    // a selected GDI object cannot be deleted. Afterwards Dc() is null until the next Prepare.
    UseFont(nullptr);
    if (dc_ && original_) SelectObject(dc_, original_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    original_ = nullptr;
    width_ = height_ = 0;
}

void PaintForm(TForm& form, const Rect& area, PaintTools& tools) {
    HDC dc = tools.buffer.Dc();
    // With no buffer prepared there is nothing to paint into.
    if (!dc) return;
    // The buffer's DC lives from paint to paint: only this area is drawn into.
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    PaintControls(dc, form, area, tools);
    // The keyboard focus: a dotted frame just inside the focused control.
    if (const TControl* focused = form.FocusedControl()) {
        const Rect r = focused->FormRect();
        RECT mark{r.left, r.top, r.right, r.bottom};
        // DrawFocusRect inverts the pixels it touches. It is drawn over the freshly painted
        // controls, and only when the control reaches into the clipped area.
        if (r.Intersects(area)) DrawFocusRect(dc, &mark);
    }
    // The clip is lifted so that later measuring or copying from the buffer is not limited to this
    // area.
    SelectClipRgn(dc, nullptr);
}

Size MeasureCaption(const TFont& font, const std::wstring& text, int wrapWidth, PaintTools& tools) {
    HDC dc = tools.buffer.Dc();
    // When no window has prepared the buffer yet, a 1×1 buffer compatible with the screen is made
    // and kept for later measuring.
    if (!dc) {
        HDC screen = GetDC(nullptr);
        dc = tools.buffer.Prepare(screen, 1, 1);
        ReleaseDC(nullptr, screen);
        if (!dc) return {0, 0};
    }
    tools.SelectFont(font);
    // With DT_CALCRECT, a zero width without word breaks lets the box grow to the single line's
    // width. A positive wrap width keeps the width and grows the height instead.
    RECT box{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    // An empty caption still has the height of one line.
    const std::wstring measured = text.empty() ? L" " : text;
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &box, format);
    // An empty text has zero width but the height of one line.
    return {text.empty() ? 0 : box.right - box.left, box.bottom - box.top};
}

}  // namespace ui::win32
