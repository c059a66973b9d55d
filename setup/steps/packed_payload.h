// The installer's packed payloads. A packed payload is a 12-byte header — the magic "VPK1", the
// original size and the CRC-32 of the original bytes, both little-endian — and an LZ77 stream
// of sequences. A sequence is a token byte (high nibble: literal count; low nibble: match length
// minus 4; a nibble of 15 continues in bytes that are added up to and including the first one
// below 255), the literals and, unless the output is then complete, a little-endian 16-bit
// offset back into the output (1 to 65535) and the match, which may overlap what it writes.
// The closing sequence's match nibble is 0.
// tools/paypack packs the payloads at build time; the installer unpacks them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace setup::packed {

inline constexpr std::array<std::uint8_t, 4> kMagic{'V', 'P', 'K', '1'};
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kMinMatch = 4;
inline constexpr std::size_t kMaxOffset = 65535;
// Far above any payload; a header declaring more is refused before anything is allocated.
inline constexpr std::uint32_t kMaxOriginalSize = 64u << 20;

// CRC-32 (IEEE 802.3, reflected, as zip computes it).
std::uint32_t Crc32(std::span<const std::uint8_t> data);

// The original size a packed payload's header declares; none when the header is missing, has
// another magic or declares more than the stream could hold.
std::optional<std::uint32_t> OriginalSize(std::span<const std::uint8_t> packed);

// The original bytes into `out`. False, with `out` empty, when the header is refused, the stream
// ends early, a length runs past the output, an offset reaches before its start, bytes are left
// over, or the checksum differs. Never reads or writes outside `packed` and `out`.
bool Unpack(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& out);

}  // namespace setup::packed
