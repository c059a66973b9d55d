// paypack: packs one of the installer's payloads at build time.
//
//   paypack INPUT OUTPUT      writes OUTPUT, INPUT packed; fails unless it unpacks to INPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "setup/steps/packed_payload.h"
#include "tools/paypack/packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: paypack INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "paypack: cannot read " << argv[1] << "\n";
        return 1;
    }
    // Reads the whole file in binary; an empty file gives an empty payload, which is still packed.
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    // Oversized inputs are refused before any packing work is done.
    if (data.size() > setup::packed::kMaxOriginalSize) {
        std::cerr << "paypack: " << argv[1] << " is larger than a payload may be\n";
        return 1;
    }
    const std::vector<std::uint8_t> packed = paypack::Pack(data);
    std::vector<std::uint8_t> unpacked;
    // Runs the packed bytes through the installer's own Unpack, so output is written only when it
    // decodes back to exactly the input.
    if (!setup::packed::Unpack(packed, unpacked) || unpacked != data) {
        std::cerr << "paypack: " << argv[1] << " does not unpack to itself\n";
        return 1;
    }
    // OUTPUT is opened only after the round trip succeeds, so a failed check leaves any existing
    // OUTPUT file untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packed.size()));
    // A failed flush also covers a file that could not be opened, since writes to a failed stream
    // are dropped.
    if (!out.flush()) {
        std::cerr << "paypack: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "paypack: " << argv[1] << " " << data.size() << " -> " << packed.size()
              << " bytes\n";
    return 0;
}
