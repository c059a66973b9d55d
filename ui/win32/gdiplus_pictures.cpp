/*
 * Loads picture files as GdiplusPicture objects and decodes them only when they are first used.
 * LoadGdiplusPicture checks the extension and the header size and keeps the file's bytes; for
 * icons it also loads large and small HICONs at the system sizes. The first call to Pixels, Bits,
 * Dc or OpaqueOver runs EnsureDecoded. Under a mutex, that decodes once with GDI+ (started through
 * GdiplusSession::Need), copies the premultiplied pixels into a top-down 32-bit DIB of the header
 * size, and records each row's longest opaque run. A GdiplusSession makes itself the live session
 * when constructed and shuts GDI+ down when destroyed.
 */
#include "ui/win32/gdiplus_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/error.h"
#include "ui/picture_header.h"

namespace ui::win32 {
namespace {

// The most recently constructed session; Need does nothing while there is none.
GdiplusSession* liveSession = nullptr;

HICON LoadIconFile(const std::wstring& path, int size) {
    return static_cast<HICON>(
        LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

// A stream over a copy of the bytes, freed with the stream.
IStream* StreamOver(const platform::Bytes& bytes) {
    // The stream is created to free the memory on its release. If it cannot be created, the memory
    // is freed here and null is returned.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    if (void* at = GlobalLock(memory)) {
        std::memcpy(at, bytes.data(), bytes.size());
        GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
        GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// The picture premultiplied at its own size, as GDI+ draws it into a 32-bit PARGB bitmap.
std::unique_ptr<Gdiplus::Bitmap> DecodePremultiplied(Gdiplus::Bitmap& decoded) {
    // Source-copy compositing copies alpha as it is rather than blending it over the new bitmap's
    // initial pixels; drawing into the PARGB bitmap does the premultiplying.
    const int w = static_cast<int>(decoded.GetWidth()), h = static_cast<int>(decoded.GetHeight());
    auto copy = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppPARGB);
    Gdiplus::Graphics g(copy.get());
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.DrawImage(&decoded, Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    return copy;
}

HBITMAP TopDownDib(Size size, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    // A negative height makes the rows top-down, so row y starts y*width pixels after bits.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

GdiplusPicture::GdiplusPicture(platform::Bytes encoded, Size size, HICON largeIcon, HICON smallIcon)
    : encoded_(std::move(encoded)), size_(size), largeIcon_(largeIcon), smallIcon_(smallIcon) {}

GdiplusPicture::~GdiplusPicture() {
    if (dc_) {
        // The original bitmap goes back into the DC before it is deleted, so the DIB is not left
        // selected.
        SelectObject(dc_, dcOriginal_);
        DeleteDC(dc_);
    }
    if (pixels_) DeleteObject(pixels_);
    if (largeIcon_) DestroyIcon(largeIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

HBITMAP GdiplusPicture::Pixels() const {
    EnsureDecoded();
    return pixels_;
}

HDC GdiplusPicture::Dc() const {
    // The DC is made once and reused; without pixels none is made, and a later call tries again.
    if (dc_) return dc_;
    HBITMAP pixels = Pixels();
    if (!pixels) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    dcOriginal_ = SelectObject(dc, pixels);
    if (!dcOriginal_) {
        DeleteDC(dc);
        return nullptr;
    }
    dc_ = dc;
    return dc_;
}

const void* GdiplusPicture::Bits() const {
    EnsureDecoded();
    return bits_;
}

bool GdiplusPicture::OpaqueOver(const Rect& part) const {
    EnsureDecoded();
    // False for a part outside the picture or when decoding failed; an empty part inside the
    // picture is true.
    if (!bits_ || part.left < 0 || part.top < 0 || part.right > size_.width ||
        part.bottom > size_.height)
        return false;
    for (int y = part.top; y < part.bottom; ++y) {
        const auto [first, end] = opaqueRuns_[static_cast<std::size_t>(y)];
        // Only each row's longest opaque run is kept, so a part in a shorter opaque run answers
        // false. With runs [0,5) and [10,30), part columns 12..20 pass, but 1..4 fail although
        // they are opaque.
        if (part.left < first || part.right > end) return false;
    }
    return true;
}

// Decoded once, whichever thread asks first; a failed decode is not tried again.
void GdiplusPicture::EnsureDecoded() const {
    // The acquire load pairs with the release store, so a thread that sees true also sees pixels_,
    // bits_ and opaqueRuns_. The second check under the lock stops two threads from both decoding.
    if (decoded_.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(decoding_);
    if (decoded_.load(std::memory_order_relaxed)) return;
    Decode();
    decoded_.store(true, std::memory_order_release);
}

void GdiplusPicture::Decode() const {
    // The bytes move into a local so that they are freed when Decode ends, whether it succeeds or
    // fails.
    platform::Bytes encoded = std::move(encoded_);
    encoded_ = {};
    GdiplusSession::Need();
    std::unique_ptr<Gdiplus::Bitmap> decoded;
    // Icons decode from the large HICON; their bytes were cleared at load.
    if (largeIcon_) {
        decoded.reset(Gdiplus::Bitmap::FromHICON(largeIcon_));
    } else if (IStream* stream = StreamOver(encoded)) {
        decoded.reset(Gdiplus::Bitmap::FromStream(stream));
        // GDI+ may read from the stream until the bitmap goes: it is released after the copy.
        std::unique_ptr<Gdiplus::Bitmap> premultiplied;
        if (decoded && decoded->GetLastStatus() == Gdiplus::Ok) {
            premultiplied = DecodePremultiplied(*decoded);
        }
        decoded = std::move(premultiplied);
        stream->Release();
    }
    // On failure pixels_ and bits_ stay null, so the picture draws nothing.
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok || decoded->GetWidth() == 0) return;
    if (largeIcon_) decoded = DecodePremultiplied(*decoded);
    // The copy is clamped to the header size: a decoded picture of 120x80 with a header of 100x80
    // fills the 100x80 DIB, and a smaller one fills only its top-left part.
    const int w = std::min<int>(static_cast<int>(decoded->GetWidth()), size_.width);
    const int h = std::min<int>(static_cast<int>(decoded->GetHeight()), size_.height);
    HBITMAP dib = TopDownDib(size_, &bits_);
    if (!dib) return;
    Gdiplus::BitmapData locked{};
    locked.Width = static_cast<UINT>(w);
    locked.Height = static_cast<UINT>(h);
    // With the user-input-buffer mode, GDI+ writes the pixels straight into the DIB's memory. The
    // stride is the DIB's full row, so rows line up even when w is smaller than the width.
    locked.Stride = size_.width * 4;
    locked.PixelFormat = PixelFormat32bppPARGB;
    locked.Scan0 = bits_;
    Gdiplus::Rect part(0, 0, w, h);
    if (decoded->LockBits(&part, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                          PixelFormat32bppPARGB, &locked) != Gdiplus::Ok) {
        DeleteObject(dib);
        bits_ = nullptr;
        return;
    }
    decoded->UnlockBits(&locked);
    pixels_ = dib;
    FindOpaqueRuns();
}

void GdiplusPicture::FindOpaqueRuns() const {
    const auto* pixels = static_cast<const std::uint32_t*>(bits_);
    opaqueRuns_.assign(static_cast<std::size_t>(size_.height), {0, 0});
    for (int y = 0; y < size_.height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * size_.width;
        auto& best = opaqueRuns_[static_cast<std::size_t>(y)];
        for (int x = 0; x < size_.width;) {
            // The high byte of each 32-bit pixel is alpha, and 0xFF is fully opaque. The strict
            // comparison below keeps the first of equally long runs, and a row without opaque
            // pixels keeps {0,0}.
            if ((row[x] >> 24) != 0xFF) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < size_.width && (row[x] >> 24) == 0xFF)
                ++x;
            if (x - first > best.second - best.first) best = {first, x};
        }
    }
}

GdiplusSession::GdiplusSession() {
    liveSession = this;
}

GdiplusSession::~GdiplusSession() {
    if (liveSession == this) liveSession = nullptr;
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

void GdiplusSession::Need() {
    GdiplusSession* session = liveSession;
    // A zero token means GDI+ is not running. If startup fails the token stays zero, and the next
    // Need tries again.
    if (!session || session->token_.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(session->starting_);
    if (session->token_.load(std::memory_order_relaxed)) return;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok)
        session->token_.store(token, std::memory_order_release);
}

Picture LoadGdiplusPicture(platform::Files& files, const std::wstring& path) {
    const PictureFormat format = FormatByExtension(path);
    // Checks run in order: extension, then reading, then the header size; each failure throws.
    if (format == PictureFormat::Unknown) {
        throw Error(ErrorKind::Picture,
                    L"Unknown picture file extension (" + ExtensionOf(path) + L")");
    }
    platform::ReadResult read = files.ReadAll(path);
    if (!read.ok()) {
        throw Error(ErrorKind::FileOpen, L"Cannot open file \"" + path +
                                             L"\". The system cannot find the file specified");
    }
    std::optional<Size> size = ReadPictureSize(format, read.data);
    if (!size || size->width <= 0 || size->height <= 0) {
        throw Error(ErrorKind::Picture, L"Invalid image");
    }
    HICON large = nullptr, small = nullptr;
    // The large icon is required and the small one is optional. The size becomes the system icon
    // size whatever the header says: a 256x256 icon file on a system with 32-pixel icons gets
    // 32x32.
    if (format == PictureFormat::Icon) {
        // Icons are handed to windows as icons: made now, from the file.
        large = LoadIconFile(path, GetSystemMetrics(SM_CXICON));
        small = LoadIconFile(path, GetSystemMetrics(SM_CXSMICON));
        if (!large) {
            if (small) DestroyIcon(small);
            throw Error(ErrorKind::Picture, L"Invalid image");
        }
        read.data.clear();
        size = Size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    }
    Picture picture;
    picture.fileName = path;
    picture.size = *size;
    picture.data = std::make_shared<GdiplusPicture>(std::move(read.data), *size, large, small);
    return picture;
}

const GdiplusPicture* AsGdiplus(const Picture& picture) {
    // Null when the picture has no data or its data is not a GdiplusPicture.
    return dynamic_cast<const GdiplusPicture*>(picture.data.get());
}

}  // namespace ui::win32
