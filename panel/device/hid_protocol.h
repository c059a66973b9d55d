// The chip's HID register protocol: report layout, operation codes, register addresses and
// bit positions, in one place.
#pragma once

#include <cstdint>

namespace panel::device::proto {

// Output report bytes 0..4: report ID, command class, address low / data, address high /
// parameter, operation.
inline constexpr std::uint8_t kReportId = 0x00;
inline constexpr std::uint8_t kCommandClass = 0x60;
inline constexpr std::uint8_t kOpSetAddress = 0x10;
inline constexpr std::uint8_t kOpWriteData = 0x20;
inline constexpr std::uint8_t kWriteDataParam = 0x01;
inline constexpr std::uint8_t kOpReadPins = 0x30;
inline constexpr std::uint8_t kOpWritePins = 0x3C;  // pins 8 and 9 in bits 0 and 1
inline constexpr std::uint8_t kWritePinsParam = 0xFF;
inline constexpr std::uint32_t kHeaderLength = 5;  // shortest usable output report
inline constexpr std::uint32_t kValueByte = 2;     // input report byte with the answer
inline constexpr std::uint32_t kPinCount = 10;

// Registers.
inline constexpr std::uint16_t kDspControl = 0x100;
inline constexpr std::uint8_t kDspEnableBit = 1 << 2;
inline constexpr std::uint16_t kBandLow = 0x120;   // + 2k: band k bits 0..7
inline constexpr std::uint16_t kBandHigh = 0x121;  // + 2k (k < 4): band k bits 8..11
inline constexpr std::uint16_t kEqFlags = 0x129;   // band 4 bits 8..11 and the EQ flags
inline constexpr std::uint8_t kEqBand4HighMask = 0x0F;
inline constexpr std::uint8_t kThreeDEnableBit = 1 << 4;
inline constexpr std::uint8_t kFlagABit = 1 << 5;
inline constexpr std::uint8_t kFlagBBit = 1 << 6;
inline constexpr std::uint8_t kBypassBit = 1 << 7;
inline constexpr std::uint16_t kThreeDControl = 0x18A;
inline constexpr std::uint8_t kFbmBit = 1 << 0;
inline constexpr std::uint8_t kThreeDKeptBit = 1 << 2;
inline constexpr std::uint8_t kThreeDPathBit = 1 << 6;
inline constexpr std::uint16_t kLeftCoefficients = 0x18B;
inline constexpr std::uint16_t kRightCoefficients = 0x18C;

// Configuration image.
inline constexpr std::size_t kDefaultTableSize = 256;
inline constexpr std::size_t kPresetBase = 0x100;
inline constexpr std::size_t kPresetSize = 16;
inline constexpr std::size_t kImageThreeDFlags = 0xA1;  // bit 7 auxFlag, bit 6 fbm
inline constexpr std::size_t kImageLeftCoefficients = 0xE7;
inline constexpr std::size_t kImageRightCoefficients = 0xE8;

}  // namespace panel::device::proto
