// The chip's EQ and 3D records and its 2048-byte configuration image, as the panel keeps them.
#pragma once

#include <array>
#include <cstdint>

namespace panel::device {

inline constexpr int kBandCount = 5;
inline constexpr std::uint16_t kFlatBand = 1024;

// The current EQ record; presets are kept packed in the configuration image.
struct EqRecord {
    std::array<std::uint16_t, kBandCount> band{};  // 12-bit codes, 60 Hz .. 12000 Hz
    std::int32_t bypass = 0;                       // register 0x129 bit 7
    std::int32_t flagA = 0;                        // register 0x129 bit 5
    std::int32_t flagB = 0;                        // register 0x129 bit 6
    std::int32_t threeD = 0;                       // register 0x129 bit 4
    std::uint8_t extra = 0;                        // preset byte 14
    std::int32_t extraFlag = 0;                    // preset byte 15 bit 7
    bool operator==(const EqRecord&) const = default;
};

// All bands flat, bypassed, both device flags set.
EqRecord DefaultEqRecord();

struct ThreeDRecord {
    std::int32_t auxFlag = 0;    // image byte 0xA1 bit 7
    std::int32_t fbm = 0;        // image byte 0xA1 bit 6, register 0x18A bit 0
    std::uint8_t leftAlpha = 0;  // 0..15
    std::uint8_t leftBeta = 0;
    std::uint8_t rightAlpha = 0;
    std::uint8_t rightBeta = 0;
    bool operator==(const ThreeDRecord&) const = default;
};

inline constexpr std::size_t kConfigImageSize = 2048;
using ConfigImage = std::array<std::uint8_t, kConfigImageSize>;

}  // namespace panel::device
