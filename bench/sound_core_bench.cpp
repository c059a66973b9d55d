// The extension driver's sound core at work: 48 kHz 7.1 (24-bit) in blocks of 1 ms, with
// virtual 7.1 on (the speakers turning one degree every 10 ms, as the test beep turns them) and
// a room, for each room; the processor time per 1 ms of sound as a share of real time on one
// core. Processor time (std::clock), not elapsed time, so that a busy machine does not count;
// on Windows std::clock is elapsed time, so run it on an idle machine there.
//
// Usage: sound_core_bench [seconds of sound per room=20]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <numbers>
#include <vector>

#include "companions/xfilt/sound/xs_stream.h"

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kChannels = 8;
constexpr std::uint32_t kBytes = 3;
constexpr std::uint32_t kFramesPerMs = kRate / 1000;

void SetStage(XsControl& control, double turn) {
    const double degrees[8] = {135, 45, 90, 90, 180, 0, 225, 315};
    std::uint8_t block[64];
    for (int i = 0; i < 8; ++i) {
        float level = 1.5F;
        float angle = static_cast<float>(
            std::fmod((degrees[i] + turn) * std::numbers::pi / 180, 2 * std::numbers::pi));
        if (angle < 0) angle += static_cast<float>(2 * std::numbers::pi);
        std::memcpy(block + 4 * i, &level, 4);
        std::memcpy(block + 32 + 4 * i, &angle, 4);
    }
    (void)XsControlSetVirtual(&control, 1, block);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const char* names[] = {"none", "Theater", "Bathroom", "Living room", "StoneGallery"};
    std::vector<std::uint8_t> noise(kFramesPerMs * kChannels * kBytes * 1000);
    std::uint32_t seed = 1;
    for (auto& b : noise) {
        seed = seed * 1664525U + 1013904223U;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    std::printf("48 kHz 7.1, 24-bit, 1 ms blocks, virtual 7.1 on and turning, %d s per room\n",
                seconds);
    for (std::uint32_t room = 0; room <= 4; ++room) {
        auto stream = std::make_unique<XsStream>();
        XsControl control;
        XsControlInit(&control);
        const XsFormat format = {kRate, kChannels, kBytes};
        if (XsStreamInit(stream.get(), &format) != 0) return 1;
        (void)XsControlSetRoom(&control, room);
        std::vector<std::uint8_t> buffer(noise.size());
        const int blocks = seconds * 1000;
        const std::clock_t start = std::clock();
        for (int ms = 0; ms < blocks; ++ms) {
            if (ms % 10 == 0) SetStage(control, -ms / 10.0);
            std::size_t at = (ms % 1000) * kFramesPerMs * kChannels * kBytes;
            std::memcpy(buffer.data(), noise.data() + at, kFramesPerMs * kChannels * kBytes);
            XsStreamProcess(stream.get(), &control, buffer.data(), kFramesPerMs);
        }
        const double busy = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        double perMs = busy / blocks;
        std::printf("  room %-12s %8.2f us per 1 ms of sound: %6.3f %% of real time\n", names[room],
                    perMs * 1e6, perMs * 1e3 * 100);
    }
    return 0;
}
