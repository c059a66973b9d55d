// The ranges of the numbers read from files that users edit, download and share or that come
// from outside: skins, region files, languages, sound profiles, the installer's texts and its
// configuration. Each reader bounds a number where it reads it, so that no sum, product or
// conversion made from it later leaves the range of an int. The shipped data lies well inside
// every range, so bounding changes none of its values.
//
// Not bounded, since they are only compared or passed on whole and never summed: colours
// (32-bit colour values), page numbers (an unknown page shows on no page) and switches
// (OldVersion, RegionCut, DefaultIni, Bee, BevelLine, EqEnable, 7ch1EN, LEDON).
#pragma once

#include <cstdint>

namespace foundation::bounds {

// Positions (left, top, slider tops, the stage centre, region rectangles): the signed 16-bit
// range in which Windows reports window and mouse coordinates. A position read with the older
// layout's offset is bounded after the offset is added.
inline constexpr int kCoordinateMin = -32768;
inline constexpr int kCoordinateMax = 32767;
// Sizes (width, height, slider travel, level meter length, stage radius, the installer's
// background): 0 .. the largest coordinate.
inline constexpr int kSizeMax = kCoordinateMax;
// Font sizes in points, negative for pixels: as far as the Windows font dialog goes.
inline constexpr int kFontSizeMax = 1638;
// A profile's band code: the chip's 12 bits.
inline constexpr int kBandCodeMax = 0xFFF;
// A profile's room effect: 1 Nothing .. 5 StoneGallery (the driver's codes 0..4); another
// value is a bad value of the profile.
inline constexpr int kFirstEffect = 1;
inline constexpr int kLastEffect = 5;

// `value` brought into low .. high.
constexpr int Clamp(std::int64_t value, int low, int high) {
    return value < low ? low : value > high ? high : static_cast<int>(value);
}

// The bounded number of each kind; sums of two ints may be passed as they are, since they are
// made in 64 bits.
constexpr int Coordinate(std::int64_t value) {
    return Clamp(value, kCoordinateMin, kCoordinateMax);
}
constexpr int Size(std::int64_t value) {
    return Clamp(value, 0, kSizeMax);
}
constexpr int FontSize(std::int64_t value) {
    return Clamp(value, -kFontSizeMax, kFontSizeMax);
}
constexpr int BandCode(std::int64_t value) {
    return Clamp(value, 0, kBandCodeMax);
}

// A speaker position of a profile lies on the stage when it is a window coordinate.
constexpr bool IsCoordinate(std::int64_t value) {
    return value >= kCoordinateMin && value <= kCoordinateMax;
}
constexpr bool IsEffect(std::int64_t value) {
    return value >= kFirstEffect && value <= kLastEffect;
}

}  // namespace foundation::bounds
