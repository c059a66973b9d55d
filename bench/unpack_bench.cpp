// How long the installer takes to unpack its payloads: each packed payload named on the command
// line (a Windows build's setup/payloads/*.vpk) unpacked `rounds` times, the installer's own
// unpacker, host time per round. The native preset builds it Debug with sanitizers, so its
// figures are an upper bound.
//
// Usage: unpack_bench [--rounds N] PACKED...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "setup/steps/packed_payload.h"

int main(int argc, char** argv) {
    int rounds = 10;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--rounds") == 0) {
        rounds = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc || rounds <= 0) {
        std::fprintf(stderr, "usage: unpack_bench [--rounds N] PACKED...\n");
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> packed;
    std::size_t packedBytes = 0;
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        packed.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        packedBytes += packed.back().size();
    }
    std::size_t originalBytes = 0;
    std::vector<std::uint8_t> out;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        originalBytes = 0;
        for (std::size_t i = 0; i < packed.size(); ++i) {
            if (!setup::packed::Unpack(packed[i], out)) {
                std::fprintf(stderr, "unpack_bench: %s does not unpack\n", argv[first + int(i)]);
                return 1;
            }
            originalBytes += out.size();
        }
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%zu payloads, %zu packed bytes -> %zu bytes: %.2f ms per round (%d rounds)\n",
                packed.size(), packedBytes, originalBytes, spent.count() / rounds, rounds);
    return 0;
}
