// Pictures as the window backend keeps them: at load only the file's bytes and the size from
// its header; decoded by GDI+ the first time they are drawn (or ahead of that, on another
// thread: see PictureDecoder), into a premultiplied 32-bit DIB section that GdiAlphaBlend draws
// from the picture's own memory DC. Icon files are also kept as icons.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "ui/picture.h"
#include "ui/win32/gdiplus_include.h"

namespace ui::win32 {

class GdiplusPicture final : public PictureData {
  public:
    GdiplusPicture(platform::Bytes encoded, Size size, HICON largeIcon, HICON smallIcon);
    ~GdiplusPicture() override;
    GdiplusPicture(const GdiplusPicture&) = delete;
    GdiplusPicture& operator=(const GdiplusPicture&) = delete;

    // The premultiplied pixels, top-down, decoded on the first call; null when the contents
    // cannot be decoded (the picture then draws nothing). Pixels() and Bits() may be called from
    // any thread: a call while another thread decodes waits for that decode.
    HBITMAP Pixels() const;
    // The pixels' memory behind Pixels() (4 bytes a pixel, rows of Size().width).
    const void* Bits() const;
    // A memory DC holding the pixels, made on the first call and kept with the picture: under
    // Wine, selecting another bitmap into a DC reselects its font, and each font selection makes
    // the X11 driver reread the X resource files. Null when the pixels cannot be had.
    HDC Dc() const;
    Size PixelSize() const { return size_; }
    // Whether every pixel of this part (picture coordinates) is opaque, so that drawing it
    // hides what lies below; false when the pixels cannot be had. Decodes as Pixels() does.
    bool OpaqueOver(const Rect& part) const;
    bool Decoded() const { return decoded_.load(std::memory_order_acquire); }
    HICON LargeIcon() const { return largeIcon_; }
    HICON SmallIcon() const { return smallIcon_; }

  private:
    void EnsureDecoded() const;
    void Decode() const;
    void FindOpaqueRuns() const;

    mutable std::mutex decoding_;
    mutable std::atomic<bool> decoded_ = false;
    mutable platform::Bytes encoded_;  // freed once decoded
    mutable HBITMAP pixels_ = nullptr;
    mutable void* bits_ = nullptr;
    mutable HDC dc_ = nullptr;
    // Per row, the longest run of opaque pixels: [first, end).
    mutable std::vector<std::pair<int, int>> opaqueRuns_;
    mutable HGDIOBJ dcOriginal_ = nullptr;
    Size size_;
    HICON largeIcon_;
    HICON smallIcon_;
};

// GDI+ for the lifetime of the object, started on first need (a decode or a stretched draw)
// rather than at program start.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    // Starts GDI+ in the live session if it is not yet running (from any thread).
    static void Need();

  private:
    std::mutex starting_;
    std::atomic<ULONG_PTR> token_ = 0;
};

// Reads a picture's file and checks its header; raises ui::Error (FileOpen or Picture).
Picture LoadGdiplusPicture(platform::Files& files, const std::wstring& path);

const GdiplusPicture* AsGdiplus(const Picture& picture);

}  // namespace ui::win32
