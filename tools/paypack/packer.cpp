/*
 * Compresses a byte buffer into the installer's packed format. The output starts with the magic,
 * then the 32-bit little-endian original size and CRC-32. After that come sequences: a token byte
 * holding a literal-count nibble and a match-length nibble, then the literals, then a two-byte
 * offset. MatchFinder keeps hash chains of four-byte prefixes. Pack asks it for the longest
 * earlier match at each position, waits one byte when the next position matches longer, and
 * inserts every covered position so later matches can refer back to it.
 */
#include "tools/paypack/packer.h"

#include <algorithm>

#include "setup/steps/packed_payload.h"

namespace paypack {

namespace {

using setup::packed::kMaxOffset;
using setup::packed::kMinMatch;

// head_ has 2^16 entries, each holding the newest position for one hash value.
constexpr int kHashBits = 16;
constexpr int kMaxChain = 1024;  // candidates tried per position
// Marks the end of a chain. Positions are stored as int32, so inputs must stay below 2^31 bytes.
constexpr std::int32_t kNone = -1;

struct Match {
    std::size_t length = 0;
    std::size_t offset = 0;
};

class MatchFinder {
  public:
    // previous_ has one slot per input byte, linking each inserted position to the earlier one
    // with the same hash.
    explicit MatchFinder(std::span<const std::uint8_t> data)
        : data_(data), head_(std::size_t{1} << kHashBits, kNone), previous_(data.size(), kNone) {}

    // Remembers position `at` (which must leave kMinMatch bytes) for later matches.
    void Insert(std::size_t at) {
        std::int32_t& head = head_[Hash(at)];
        previous_[at] = head;
        head = static_cast<std::int32_t>(at);
    }
    // The longest earlier match of the bytes at `at` within the window.
    Match Longest(std::size_t at) const {
        Match best;
        // `limit` is the number of bytes left from `at`, so a match never reads past the end. A
        // match may run over `at` itself when its offset is shorter than its length.
        const std::size_t limit = data_.size() - at;
        std::int32_t candidate = head_[Hash(at)];
        for (int tries = 0; candidate != kNone && tries < kMaxChain; ++tries) {
            const std::size_t from = static_cast<std::size_t>(candidate);
            // Chains run newest first, so once one candidate is out of range every later one is
            // too.
            if (at - from > kMaxOffset) break;
            // A candidate can beat the best only if it matches at the byte just past the best
            // length. The first candidate is always compared in full.
            if (data_[from + best.length] == data_[at + best.length] || best.length == 0) {
                std::size_t length = 0;
                while (length < limit && data_[from + length] == data_[at + length])
                    ++length;
                if (length > best.length) best = {length, at - from};
                // A match that reaches the end of the data cannot be beaten.
                if (length == limit) break;
            }
            candidate = previous_[from];
        }
        // Candidates are hash hits, so a result shorter than kMinMatch, including a zero-length
        // collision, is reported as no match.
        return best.length >= kMinMatch ? best : Match{};
    }

  private:
    std::size_t Hash(std::size_t at) const {
        // Reads data_[at] to data_[at + 3], so callers need four bytes available from `at`.
        const std::uint32_t word = static_cast<std::uint32_t>(data_[at]) |
                                   static_cast<std::uint32_t>(data_[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(data_[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(data_[at + 3]) << 24;
        // Multiplies the word by a fixed odd constant and keeps the top kHashBits bits as the
        // bucket.
        return (word * 2654435761u) >> (32 - kHashBits);
    }

    std::span<const std::uint8_t> data_;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> previous_;
};

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes nothing for lengths below 15. Otherwise it writes bytes of 255 while at least 255 remain,
// then the remainder. Example: 300 gives 285, written as 255 then 30; exactly 15 writes a single
// 0.
void PutLengthRest(std::vector<std::uint8_t>& out, std::size_t length) {
    if (length < 15) return;
    for (length -= 15; length >= 255; length -= 255)
        out.push_back(255);
    out.push_back(static_cast<std::uint8_t>(length));
}

// One sequence: the literals, then the match unless it is the closing sequence.
void PutSequence(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> literals,
                 const Match& match) {
    // Match lengths are stored minus kMinMatch; the closing sequence has no match, so its low
    // nibble is 0.
    const std::size_t matchCode = match.length == 0 ? 0 : match.length - kMinMatch;
    out.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(literals.size(), 15) << 4 |
                                            std::min<std::size_t>(matchCode, 15)));
    PutLengthRest(out, literals.size());
    out.insert(out.end(), literals.begin(), literals.end());
    if (match.length == 0) return;
    // The offset goes out as two bytes, low byte first, so every offset must fit in 16 bits.
    out.push_back(static_cast<std::uint8_t>(match.offset));
    out.push_back(static_cast<std::uint8_t>(match.offset >> 8));
    PutLengthRest(out, matchCode);
}

}  // namespace

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(setup::packed::kMagic.begin(), setup::packed::kMagic.end());
    PutLe32(out, static_cast<std::uint32_t>(data.size()));
    PutLe32(out, setup::packed::Crc32(data));
    MatchFinder finder(data);
    std::size_t anchor = 0;  // first byte not yet written
    std::size_t at = 0;
    // Positions with fewer than kMinMatch bytes left never start a match; those bytes end up in
    // the closing literals.
    while (at + kMinMatch <= data.size()) {
        const Match match = finder.Longest(at);
        // Longest runs before Insert, so a position is never matched against itself.
        finder.Insert(at);
        if (match.length == 0) {
            ++at;
            continue;
        }
        // A longer match one byte on is worth a literal.
        if (at + 1 + kMinMatch <= data.size() && finder.Longest(at + 1).length > match.length) {
            // The current byte stays unwritten and later goes out as a literal; the next round
            // searches again at at + 1.
            ++at;
            continue;
        }
        PutSequence(out, data.subspan(anchor, at - anchor), match);
        const std::size_t end = at + match.length;
        // Every position inside the match that still has kMinMatch bytes ahead is inserted, so
        // later matches can start inside this one.
        for (++at; at < end; ++at)
            if (at + kMinMatch <= data.size()) finder.Insert(at);
        anchor = at;
    }
    // Trailing bytes go out as one literal-only sequence, or the whole input does when nothing
    // matched. An empty input writes only the header.
    if (anchor < data.size()) PutSequence(out, data.subspan(anchor), Match{});
    return out;
}

}  // namespace paypack
