/*
 * Reads the fixed 24-byte start of a PNG file: the 8-byte signature, the first chunk's length and
 * its type, which must be IHDR, then the IHDR width and height.
 */
#include "tools/datakit/png_size.h"

#include <array>
#include <fstream>

namespace datakit {

std::optional<PixelSize> ReadPngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A file that cannot be opened or is shorter than 24 bytes fails here.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (head[i] != kSignature[i]) return std::nullopt;
    }
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    // PNG stores both sizes big-endian, with the width at byte 16 and the height at byte 20.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                head[at + 3]);
    };
    return PixelSize{be32(16), be32(20)};
}

}  // namespace datakit
