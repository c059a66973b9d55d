/*
 * ParseWave checks the RIFF and WAVE tags, then walks chunks from offset 12, each an eight-byte
 * header of tag and little-endian length, skipping unknown ones. A format chunk describing 16-bit
 * PCM with nonzero channels and rate must precede the data chunk. Whole frames of data become the
 * samples, and clip is written only on success.
 */
#include "ui/wave_clip.h"

namespace ui {
namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened before the 24-bit shift so it never lands in the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

}  // namespace

bool ParseWave(const std::vector<std::uint8_t>& bytes, WaveClip& clip) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return false;
    bool haveFormat = false;
    WaveClip found;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared against what remains so an oversized length cannot wrap the sum.
        if (size > bytes.size() - body) return false;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) return false;
            const std::uint16_t format = Le16(bytes, body);
            const std::uint16_t bits = Le16(bytes, body + 14);
            found.channels = Le16(bytes, body + 2);
            found.rate = Le32(bytes, body + 4);
            if (format != 1 || bits != 16 || found.channels == 0 || found.rate == 0) return false;
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return false;
            const std::size_t frameBytes = 2 * found.channels;
            // Bytes of a trailing partial frame are dropped: stereo has 4-byte frames, so a
            // 10-byte body gives 8 usable bytes and 4 samples.
            const std::size_t usable = size / frameBytes * frameBytes;
            found.samples.resize(usable / 2);
            for (std::size_t i = 0; i < found.samples.size(); ++i)
                found.samples[i] = static_cast<std::int16_t>(Le16(bytes, body + 2 * i));
            clip = std::move(found);
            return true;
        }
        // An odd chunk is followed by one pad byte not counted in its length.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace ui
