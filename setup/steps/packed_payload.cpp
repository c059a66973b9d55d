/*
 * Unpacks payloads in the format packed_payload.h describes. OriginalSize checks the magic and
 * bounds the declared size, and Unpack allocates exactly that many bytes. A StreamReader over the
 * bytes after the 12-byte header feeds UnpackStream, which replays literal and match sequences
 * into that buffer. The result counts only if the stream is used up exactly and the buffer's Crc32
 * equals the header's checksum. `out` is cleared first and replaced only on success.
 */
#include "setup/steps/packed_payload.h"

#include <algorithm>

namespace setup::packed {

namespace {

// Built at compile time. Each entry is one byte's CRC step worked bit by bit, so Crc32 needs one
// lookup per byte; entry 0 stays 0.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Callers guarantee four readable bytes. For example, bytes 01 02 00 00 give 0x201 = 513.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reads the stream after the header; every read checks what is left.
class StreamReader {
  public:
    explicit StreamReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

    bool Byte(std::uint8_t& value) {
        if (at_ == stream_.size()) return false;
        value = stream_[at_++];
        return true;
    }
    // A nibble's length with its continuation bytes; refused past kMaxOriginalSize.
    bool Length(std::size_t nibble, std::size_t& length) {
        length = nibble;
        if (nibble != 15) return true;
        // Starting at 255 makes the loop read at least one byte.
        std::uint8_t more = 255;
        while (more == 255) {
            if (!Byte(more)) return false;
            length += more;
            if (length > kMaxOriginalSize) return false;
        }
        return true;
    }
    bool Copy(std::size_t count, std::uint8_t* to) {
        // at_ never exceeds the stream size, so this subtraction cannot wrap as at_ + count could.
        if (stream_.size() - at_ < count) return false;
        std::copy_n(stream_.begin() + static_cast<std::ptrdiff_t>(at_), count, to);
        at_ += count;
        return true;
    }
    bool AtEnd() const { return at_ == stream_.size(); }

  private:
    std::span<const std::uint8_t> stream_;
    std::size_t at_ = 0;
};

// out is already sized to the declared length, so every write is bounded by out.size(), and a
// stream that fills it early or late is refused.
bool UnpackStream(StreamReader& in, std::vector<std::uint8_t>& out) {
    std::size_t at = 0;
    while (at < out.size()) {
        std::uint8_t token = 0;
        std::size_t literals = 0;
        if (!in.Byte(token) || !in.Length(token >> 4, literals)) return false;
        if (literals > out.size() - at || !in.Copy(literals, out.data() + at)) return false;
        at += literals;
        if (at == out.size()) {
            if ((token & 15) != 0) return false;  // the closing sequence has no match
            break;
        }
        std::uint8_t low = 0, high = 0;
        std::size_t match = 0;
        if (!in.Byte(low) || !in.Byte(high) || !in.Length(token & 15, match)) return false;
        // For example, low 0x10 and high 0x01 give offset 272.
        const std::size_t offset = low | static_cast<std::size_t>(high) << 8;
        match += kMinMatch;
        // Offset 0 would copy a byte onto itself. An offset above at would read before the
        // output's start.
        if (offset == 0 || offset > at || match > out.size() - at) return false;
        // Copied one byte at a time so overlapping matches repeat. After "a", offset 1 with match
        // 6 writes six more a's.
        for (const std::size_t end = at + match; at < end; ++at)
            out[at] = out[at - offset];
    }
    return in.AtEnd();
}

}  // namespace

// For empty data, ~0xFFFFFFFF is returned, which is 0.
std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : data)
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::optional<std::uint32_t> OriginalSize(std::span<const std::uint8_t> packed) {
    if (packed.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), packed.begin()))
        return std::nullopt;
    // The declared size sits at bytes 4 to 7, after the magic.
    const std::uint32_t size = Le32(packed.data() + 4);
    // Each stream byte yields fewer than 256 output bytes.
    const std::uint64_t most = std::uint64_t{256} * (packed.size() - kHeaderSize);
    // The bound is 64-bit, so 256 times a large stream cannot overflow. For example, a 10-byte
    // stream allows at most 2560.
    if (size > kMaxOriginalSize || size > most) return std::nullopt;
    return size;
}

bool Unpack(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& out) {
    out.clear();
    const std::optional<std::uint32_t> size = OriginalSize(packed);
    if (!size) return false;
    // Allocated only after OriginalSize has capped the size.
    std::vector<std::uint8_t> original(*size);
    StreamReader in(packed.subspan(kHeaderSize));
    // The checksum sits at bytes 8 to 11.
    if (!UnpackStream(in, original) || Crc32(original) != Le32(packed.data() + 8)) return false;
    out = std::move(original);
    return true;
}

}  // namespace setup::packed
