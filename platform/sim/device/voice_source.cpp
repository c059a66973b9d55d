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

// Three words of a short phrase and a pause; the syllables swell and fade.
constexpr Syllable kPhrase[] = {
    {0, 180, 0.9, 150},    {220, 140, 0.6, 170},  {380, 260, 1.0, 140},   {900, 160, 0.5, 160},
    {1090, 220, 0.8, 180}, {1350, 120, 0.4, 150}, {1700, 300, 0.95, 130}, {2060, 170, 0.7, 150},
};

constexpr double kPeak = 24.0;  // the loudest syllable at full volume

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
