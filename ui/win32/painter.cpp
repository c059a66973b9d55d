#include "ui/win32/painter.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/win32/gdiplus_pictures.h"

namespace ui::win32 {
namespace {

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

UINT TextFormat(const TLabel& label) {
    UINT format = DT_EXPANDTABS;
    if (label.WordWrap()) format |= DT_WORDBREAK;
    if (label.Alignment() == TextAlignment::Right) format |= DT_RIGHT;
    if (label.Alignment() == TextAlignment::Center) format |= DT_CENTER;
    return format;
}

void DrawImage(Gdiplus::Graphics& g, const TImage& image, const Rect& r, const Rect& area) {
    const GdiplusPicture* picture = AsGdiplus(image.GetPicture());
    if (!picture || !picture->Bitmap()) return;
    const Size size = image.GetPicture().size;
    if (image.Stretch()) {
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.DrawImage(picture->Bitmap(), Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()), 0, 0,
                    size.width, size.height, Gdiplus::UnitPixel);
        return;
    }
    // At its own size from the top left, cut to the control and to the area being painted
    // (a small repaint over a large picture copies only its part); pixels land exactly.
    const int left = std::max(r.left, area.left), top = std::max(r.top, area.top);
    const int right = std::min({r.left + size.width, r.right, area.right});
    const int bottom = std::min({r.top + size.height, r.bottom, area.bottom});
    if (right <= left || bottom <= top) return;
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.DrawImage(picture->Bitmap(), Gdiplus::Rect(left, top, right - left, bottom - top),
                left - r.left, top - r.top, right - left, bottom - top, Gdiplus::UnitPixel);
}

void DrawLabel(HDC dc, const TLabel& label, const Rect& r, FontCache& fonts) {
    RECT box{r.left, r.top, r.right, r.bottom};
    if (!label.Transparent()) {
        HBRUSH brush = CreateSolidBrush(label.Color());
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    HGDIOBJ old = SelectObject(dc, fonts.Get(label.Font()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.Font().color);
    DrawTextW(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &box,
              TextFormat(label));
    SelectObject(dc, old);
}

void DrawBevel(HDC dc, const TBevel& bevel, const Rect& r) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN first = bevel.Raised() ? light : shadow, second = bevel.Raised() ? shadow : light;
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

bool Intersects(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void PaintChildren(Gdiplus::Graphics& g, const TWinControl& container, Point origin,
                   const Rect& area, FontCache& fonts) {
    for (TControl* child : container.Controls()) {
        if (!child->Visible()) continue;
        const Rect r{origin.x + child->Left(), origin.y + child->Top(),
                     origin.x + child->Left() + child->Width(),
                     origin.y + child->Top() + child->Height()};
        if (auto* inner = dynamic_cast<TWinControl*>(child)) {
            if (!inner->HasOwnWindow()) PaintChildren(g, *inner, {r.left, r.top}, area, fonts);
            continue;
        }
        if (!Intersects(r, area)) continue;
        if (auto* image = dynamic_cast<TImage*>(child)) {
            DrawImage(g, *image, r, area);
        } else if (auto* label = dynamic_cast<TLabel*>(child)) {
            HDC gdi = g.GetHDC();
            DrawLabel(gdi, *label, r, fonts);
            g.ReleaseHDC(gdi);
        } else if (auto* bevel = dynamic_cast<TBevel*>(child)) {
            HDC gdi = g.GetHDC();
            DrawBevel(gdi, *bevel, r);
            g.ReleaseHDC(gdi);
        }
    }
}

}  // namespace

HFONT FontCache::Get(const TFont& font) {
    Key key{font.name, font.size, font.bold};
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kLimit) Clear();
    const int height = -MulDiv(font.size, ScreenDpi(), 72);
    HFONT made = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
    // Without a font the DC's own draws the text; nothing is kept, the next paint tries again.
    if (made) fonts_.emplace(std::move(key), made);
    return made;
}

void FontCache::Clear() {
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}

HDC BackBuffer::Prepare(HDC target, int width, int height) {
    if (dc_ && width == width_ && height == height_) return dc_;
    Release();
    dc_ = CreateCompatibleDC(target);
    bitmap_ = CreateCompatibleBitmap(target, width, height);
    if (!dc_ || !bitmap_) {
        Release();
        return nullptr;
    }
    original_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
    return dc_;
}

void BackBuffer::Release() {
    if (dc_ && original_) SelectObject(dc_, original_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    original_ = nullptr;
    width_ = height_ = 0;
}

void PaintForm(HDC dc, TForm& form, const Rect& area, FontCache& fonts) {
    // The buffer's DC lives from paint to paint: no clipping left from the last one.
    SelectClipRgn(dc, nullptr);
    RECT box{area.left, area.top, area.right, area.bottom};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    Gdiplus::Graphics g(dc);
    g.SetClip(Gdiplus::Rect(area.left, area.top, area.Width(), area.Height()));
    g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    PaintChildren(g, form, {0, 0}, area, fonts);
    g.Flush();
}

Size MeasureCaption(const TFont& font, const std::wstring& text, int wrapWidth, FontCache& fonts) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, fonts.Get(font));
    RECT box{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    // An empty caption still has the height of one line.
    const std::wstring measured = text.empty() ? L" " : text;
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &box, format);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {text.empty() ? 0 : box.right - box.left, box.bottom - box.top};
}

}  // namespace ui::win32
