#include "platform/sim/device/voice_source.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sim {
namespace {

struct Syllable {
    std::size_t startMs;
    std::size_t lengthMs;
    double loudness;  // of the voice's peak
    double pitchHz;
};

// Three words of a short phrase, then a pause; the syllables swell and fade.
constexpr Syllable kPhrase[] = {
    {0, 200, 0.8, 150},    {200, 160, 0.6, 170},   {360, 280, 1.0, 140},
    {780, 220, 0.7, 160},  {1000, 240, 0.9, 180},  {1240, 160, 0.5, 150},
    {1560, 300, 1.0, 130}, {1860, 220, 0.75, 150}, {2080, 260, 0.6, 140},
};

constexpr double kPeak = 40.0;  // the loudest syllable at full volume

}  // namespace

std::uint8_t VoiceSample(std::size_t index, double gain) {
    const std::size_t at = index % kVoicePeriod;
    const double ms = static_cast<double>(at) * 1000.0 / kVoiceRate;
    double value = 0.0;
    for (const Syllable& s : kPhrase) {
        const double t = ms - static_cast<double>(s.startMs);
        if (t < 0.0 || t >= static_cast<double>(s.lengthMs)) continue;
        const double envelope = std::sin(std::numbers::pi * t / static_cast<double>(s.lengthMs));
        const double seconds = static_cast<double>(at) / kVoiceRate;
        // A voiced sound: the pitch and two of its overtones.
        const double wave = 0.6 * std::sin(2 * std::numbers::pi * s.pitchHz * seconds) +
                            0.3 * std::sin(4 * std::numbers::pi * s.pitchHz * seconds) +
                            0.1 * std::sin(6 * std::numbers::pi * s.pitchHz * seconds);
        value = kPeak * s.loudness * envelope * wave;
    }
    const double sample = 128.0 + std::max(gain, 0.0) * value;
    return static_cast<std::uint8_t>(std::clamp(std::lround(sample), 0L, 255L));
}

}  // namespace platform::sim
