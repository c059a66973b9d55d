// The installer's packed payloads. First byte even: the rest is a packed payload from outside;
// unpacking must stay inside its buffers, and what it accepts must have the size and checksum
// its header declares. First byte odd: the rest is a payload; what the packer writes must unpack
// to it exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "setup/steps/packed_payload.h"
#include "tools/paypack/packer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::vector<std::uint8_t> out;
    if (data[0] % 2 == 0) {
        if (!setup::packed::Unpack(rest, out)) {
            if (!out.empty()) std::abort();
            return 0;
        }
        const std::uint32_t crc =
            rest[8] | rest[9] << 8 | rest[10] << 16 | static_cast<std::uint32_t>(rest[11]) << 24;
        if (setup::packed::OriginalSize(rest) != out.size() || setup::packed::Crc32(out) != crc)
            std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> packed = paypack::Pack(rest);
    if (!setup::packed::Unpack(packed, out) ||
        !std::equal(out.begin(), out.end(), rest.begin(), rest.end()))
        std::abort();
    return 0;
}
