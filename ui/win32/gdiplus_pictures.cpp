#include "ui/win32/gdiplus_pictures.h"

#include "ui/error.h"
#include "ui/picture_header.h"

namespace ui::win32 {

GdiplusPicture::GdiplusPicture(std::unique_ptr<Gdiplus::Bitmap> bitmap, HICON largeIcon,
                               HICON smallIcon)
    : bitmap_(std::move(bitmap)), largeIcon_(largeIcon), smallIcon_(smallIcon) {}

GdiplusPicture::~GdiplusPicture() {
    if (largeIcon_) DestroyIcon(largeIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

namespace {

HICON LoadIconFile(const std::wstring& path, int size) {
    return static_cast<HICON>(
        LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

}  // namespace

Picture LoadGdiplusPicture(const std::wstring& path) {
    const PictureFormat format = FormatByExtension(path);
    if (format == PictureFormat::Unknown) {
        throw Error(ErrorKind::Picture,
                    L"Unknown picture file extension (" + ExtensionOf(path) + L")");
    }
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw Error(ErrorKind::FileOpen, L"Cannot open file \"" + path +
                                             L"\". The system cannot find the file specified");
    }
    HICON large = nullptr, small = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> decoded;
    if (format == PictureFormat::Icon) {
        large = LoadIconFile(path, GetSystemMetrics(SM_CXICON));
        small = LoadIconFile(path, GetSystemMetrics(SM_CXSMICON));
        if (!large) throw Error(ErrorKind::Picture, L"Invalid image");
        decoded.reset(Gdiplus::Bitmap::FromHICON(large));
    } else {
        decoded.reset(Gdiplus::Bitmap::FromFile(path.c_str()));
    }
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok || decoded->GetWidth() == 0) {
        if (large) DestroyIcon(large);
        if (small) DestroyIcon(small);
        throw Error(ErrorKind::Picture, L"Invalid image");
    }
    // A private premultiplied copy: fast to draw, and the file is not kept open.
    const int w = static_cast<int>(decoded->GetWidth()), h = static_cast<int>(decoded->GetHeight());
    auto copy = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(copy.get());
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(decoded.get(), Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    Picture picture;
    picture.fileName = path;
    picture.size = {w, h};
    picture.data = std::make_shared<GdiplusPicture>(std::move(copy), large, small);
    return picture;
}

const GdiplusPicture* AsGdiplus(const Picture& picture) {
    return dynamic_cast<const GdiplusPicture*>(picture.data.get());
}

}  // namespace ui::win32
