// Smallest valid headers of the picture formats, for tests.
#pragma once

#include "platform/types.h"

namespace ui::testing {

// Builds a PNG signature and the start of its header chunk, then appends width and height.
inline platform::Bytes PngHeader(std::uint32_t w, std::uint32_t h) {
    platform::Bytes d = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // Each dimension goes in big-endian, most significant byte first: 800 becomes 00 00 03 20.
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            d.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    d.insert(d.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return d;
}

inline platform::Bytes BmpHeader(std::int32_t w, std::int32_t h) {
    // 54 zero bytes, with the width written little-endian at offset 18 and the height at 22.
    platform::Bytes d(54, 0);
    d[0] = 'B';
    d[1] = 'M';
    d[14] = 40;
    for (int i = 0; i < 4; ++i) {
        // The cast keeps two's complement, so a height of -20 is stored as EC FF FF FF, as the
        // top-down case in the tests needs.
        d[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
        d[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
    }
    return d;
}

// SOI, an APP0 segment, then a baseline frame header.
inline platform::Bytes JpegHeader(std::uint16_t w, std::uint16_t h) {
    platform::Bytes d = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F',
                         'I',  'F',  0xFF, 0xC0, 0x00, 0x11, 0x08};
    // Height comes before width, each big-endian.
    d.insert(d.end(), {static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h),
                       static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 3});
    return d;
}

}  // namespace ui::testing
