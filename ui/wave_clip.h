// A sound file in memory for the media player's own playback path: 16-bit PCM frames, and the
// stage a played sound can be sent through before it is heard (demo mode: the virtual
// extension driver's sound).
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

struct WaveClip {
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::uint32_t Frames() const {
        return channels == 0 ? 0 : static_cast<std::uint32_t>(samples.size() / channels);
    }
    // Milliseconds, as the media player reports lengths and positions.
    std::uint32_t Milliseconds(std::uint32_t frames) const {
        return rate == 0 ? 0 : static_cast<std::uint32_t>(std::uint64_t{frames} * 1000 / rate);
    }
};

// The clip of a RIFF WAVE file holding 16-bit PCM (chunks in any order, odd chunks padded);
// false for anything else.
bool ParseWave(const std::vector<std::uint8_t>& bytes, WaveClip& clip);

// Where played sound goes before it is heard.
class SoundStage {
  public:
    virtual ~SoundStage() = default;
    // The clip as it will be played (format conversion when the stage needs one).
    virtual WaveClip Prepare(const WaveClip& clip) = 0;
    // `count` frames of a prepared clip just before they are played, in place. Called from the
    // playing thread.
    virtual void Render(std::int16_t* frames, std::uint32_t count, const WaveClip& format) = 0;
};

}  // namespace ui
