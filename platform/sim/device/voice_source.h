// A quiet voice for the simulated microphone: words of a few syllables with pauses between
// them, as 8-bit samples at 8000 per second. The same three seconds repeat.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::sim {

inline constexpr std::size_t kVoiceRate = 8000;              // samples per second
inline constexpr std::size_t kVoicePeriod = 3 * kVoiceRate;  // the phrase repeats

// The voice's sample `index` (counted from the start of the recording) at `gain` (1 the
// microphone at full volume): 128 is silence, the voice's peaks reach 128 +- 40 * gain.
std::uint8_t VoiceSample(std::size_t index, double gain);

}  // namespace platform::sim
