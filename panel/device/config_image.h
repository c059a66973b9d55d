// The 2048-byte configuration image: the chip's 256-byte default table, the four packed EQ
// preset slots and the packed 3D values, in the chip's own layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "panel/device/hid_protocol.h"
#include "panel/device/records.h"

namespace panel::device {

// The chip's configuration defaults as it ships: descriptor values, manufacturer and
// product strings, the EQ and 3D defaults.
const std::array<std::uint8_t, proto::kDefaultTableSize>& ChipDefaultTable();

// Image offset of preset n (1..4).
constexpr std::size_t PresetSlot(int preset) {
    return proto::kPresetBase + proto::kPresetSize * static_cast<std::size_t>(preset - 1);
}

namespace record_pack {
inline constexpr int kDone = 0;
inline constexpr int kSlotOutside = 1;  // the slot does not lie inside the image
}  // namespace record_pack

// Results: record_pack.
[[nodiscard]] int PackEqRecord(ConfigImage& image, std::size_t slot, const EqRecord& record);
[[nodiscard]] int UnpackEqRecord(const ConfigImage& image, std::size_t slot, EqRecord& record);
// Results: record_pack (always done).
[[nodiscard]] int Pack3DRecord(ConfigImage& image, const ThreeDRecord& record);
[[nodiscard]] int Unpack3DRecord(const ConfigImage& image, ThreeDRecord& record);

// The start-up image: all 0xFF, the default table in front, and `current` (the default EQ
// record) packed into the four preset slots.
void ResetConfigImage(ConfigImage& image, EqRecord& current);

}  // namespace panel::device
