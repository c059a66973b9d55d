// Pictures decoded by GDI+ into premultiplied 32-bit bitmaps; icon files also as icons.
#pragma once

#include <memory>
#include <string>

#include "ui/picture.h"
#include "ui/win32/gdiplus_include.h"

namespace ui::win32 {

class GdiplusPicture final : public PictureData {
  public:
    GdiplusPicture(std::unique_ptr<Gdiplus::Bitmap> bitmap, HICON largeIcon, HICON smallIcon);
    ~GdiplusPicture() override;
    Gdiplus::Bitmap* Bitmap() const { return bitmap_.get(); }
    HICON LargeIcon() const { return largeIcon_; }
    HICON SmallIcon() const { return smallIcon_; }

  private:
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    HICON largeIcon_;
    HICON smallIcon_;
};

// Starts GDI+ for the lifetime of the object.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

  private:
    ULONG_PTR token_ = 0;
};

// Loads a picture by its file extension; raises ui::Error (FileOpen or Picture).
Picture LoadGdiplusPicture(const std::wstring& path);

const GdiplusPicture* AsGdiplus(const Picture& picture);

}  // namespace ui::win32
