/*
 * Reads a picture's pixel size straight from the first bytes of its file for PNG, BMP, JPEG, GIF
 * and ICO, without decoding any pixels. FormatByExtension picks the format from the path's
 * extension, and ReadPictureSize hands the bytes to that format's reader. Each reader checks the
 * length and signature it needs and returns nullopt otherwise. The byte helpers assemble big- and
 * little-endian fields and do no bounds checks of their own, so every caller checks the size
 * first.
 */
#include "ui/picture_header.h"

#include <cstdint>
#include <cstdlib>

#include "platform/text.h"

namespace ui {
namespace {

using platform::Bytes;

// The bytes are promoted to int before the shift, so the high byte is not lost.
std::uint32_t Be16(const Bytes& d, std::size_t at) {
    return (d[at] << 8) | d[at + 1];
}
std::uint32_t Be32(const Bytes& d, std::size_t at) {
    return (Be16(d, at) << 16) | Be16(d, at + 2);
}
std::uint32_t Le16(const Bytes& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8);
}
// The unsigned 32-bit value is turned into a signed one, so a BMP height stored as a negative
// number reads as negative.
std::int32_t Le32(const Bytes& d, std::size_t at) {
    return static_cast<std::int32_t>(Le16(d, at) | (Le16(d, at + 2) << 16));
}

std::optional<Size> PngSize(const Bytes& d) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Twenty-four bytes cover the 8-byte signature, the first chunk's length (8..11), its type
    // (12..15), and the width (16..19) and height (20..23).
    if (d.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (d[i] != kSignature[i]) return std::nullopt;
    }
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return std::nullopt;
    const std::uint32_t w = Be32(d, 16), h = Be32(d, 20);
    // Zero and anything above 0x7FFFFFFF are rejected, so the cast to int below stays positive.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Size> BmpSize(const Bytes& d) {
    // Twenty-six bytes hold the 14-byte file header, the info header's size at 14, and a width at
    // 18 and height at 22.
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    const std::int32_t headerSize = Le32(d, 14);
    if (headerSize == 12) {  // OS/2 core header: 16-bit sizes
        return Size{static_cast<int>(Le16(d, 18)), static_cast<int>(Le16(d, 20))};
    }
    // Any other header below 40 bytes is rejected; headers of 40 bytes or more keep a 32-bit width
    // and height at 18 and 22.
    if (headerSize < 40) return std::nullopt;
    const std::int32_t w = Le32(d, 18), h = Le32(d, 22);  // negative height: top-down rows
    // INT32_MIN is rejected because std::abs of it overflows. A height of -500 comes out as 500.
    if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
    return Size{w, std::abs(h)};
}

std::optional<Size> JpegSize(const Bytes& d) {
    // The file must open with FF D8. After that the loop walks the segments, and at points at each
    // segment's leading FF.
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 1 < d.size()) {
        if (d[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = d[at + 1];
        ++at;
        // A second FF is padding. Here at already points at it, so the next pass treats it as the
        // segment's leading FF. For example, FF FF C0 is read as FF C0.
        if (marker == 0xFF) continue;  // fill byte
        ++at;
        // These markers carry no length field, so at already points at the next segment.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        // An end-of-image marker before any frame header means there is no size to read.
        if (marker == 0xD9 || at + 2 > d.size()) return std::nullopt;
        // The length counts its own two bytes but not the marker, so at += length lands on the
        // next segment's FF.
        const std::uint32_t length = Be16(d, at);
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (length < 7 || at + 7 > d.size()) return std::nullopt;
            // A frame header holds length (2 bytes), precision (1), height (2) and width (2), so
            // height sits at at+3 and width at at+5.
            const int h = static_cast<int>(Be16(d, at + 3)), w = static_cast<int>(Be16(d, at + 5));
            if (w == 0 || h == 0) return std::nullopt;
            return Size{w, h};
        }
        // A length below 2 would not move at past the length field.
        if (length < 2) return std::nullopt;
        at += length;
    }
    return std::nullopt;
}

std::optional<Size> GifSize(const Bytes& d) {
    if (d.size() < 10 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F') return std::nullopt;
    // The size is taken from the little-endian width and height at bytes 6 and 8.
    return Size{static_cast<int>(Le16(d, 6)), static_cast<int>(Le16(d, 8))};
}

std::optional<Size> IconSize(const Bytes& d) {
    // ICONDIR (reserved 0, type 1, count) and the first ICONDIRENTRY; 0 stands for 256.
    if (d.size() < 22 || Le16(d, 0) != 0 || Le16(d, 2) != 1 || Le16(d, 4) == 0) {
        return std::nullopt;
    }
    // Only the first directory entry is read. Its one-byte width (at 6) and height (at 7) use 0
    // for 256.
    return Size{d[6] == 0 ? 256 : d[6], d[7] == 0 ? 256 : d[7]};
}

}  // namespace

std::wstring ExtensionOf(const std::wstring& path) {
    const auto dot = path.find_last_of(L'.');
    const auto slash = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder name. "C:\\a.b\\file" gives "", and
    // "x.tar.gz" gives ".gz".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
    return path.substr(dot);
}

PictureFormat FormatByExtension(const std::wstring& path) {
    // Upper-casing makes ".Png" and ".PNG" compare the same way.
    const std::wstring ext = platform::text::Upper(ExtensionOf(path));
    if (ext == L".PNG") return PictureFormat::Png;
    if (ext == L".BMP") return PictureFormat::Bmp;
    if (ext == L".JPG" || ext == L".JPEG") return PictureFormat::Jpeg;
    if (ext == L".GIF") return PictureFormat::Gif;
    if (ext == L".ICO") return PictureFormat::Icon;
    return PictureFormat::Unknown;
}

std::optional<Size> ReadPictureSize(PictureFormat format, const Bytes& data) {
    switch (format) {
        case PictureFormat::Png:
            return PngSize(data);
        case PictureFormat::Bmp:
            return BmpSize(data);
        case PictureFormat::Jpeg:
            return JpegSize(data);
        case PictureFormat::Gif:
            return GifSize(data);
        case PictureFormat::Icon:
            return IconSize(data);
        // Unknown leaves the switch and falls through to nullopt.
        case PictureFormat::Unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace ui
