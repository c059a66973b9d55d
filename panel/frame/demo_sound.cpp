/*
 * Converts clips to stereo at 44.1, 48 or 96 kHz and passes rendered frames to the virtual
 * extension driver as 16-bit PCM.
 */
#include "panel/frame/demo_sound.h"

namespace panel::frame {
namespace {

constexpr std::uint32_t kPlainRate = 44100;

bool TakenRate(std::uint32_t rate) {
    return rate == 44100 || rate == 48000 || rate == 96000;
}

// Sample `channel` of the clip at the fractional frame `position` / `scale`.
std::int32_t At(const ui::WaveClip& clip, std::uint32_t channel, std::uint64_t position,
                std::uint64_t scale) {
    const std::uint64_t frame = position / scale;
    // The next frame is clamped to the last one, so the final frame interpolates with itself.
    const std::uint64_t last = clip.Frames() - 1;
    const std::int32_t a = clip.samples[std::min(frame, last) * clip.channels + channel];
    const std::int32_t b = clip.samples[std::min(frame + 1, last) * clip.channels + channel];
    const auto fraction = static_cast<std::int64_t>(position % scale);
    // For example, a = 100, b = 200 and a fraction of a quarter give 125.
    return a + static_cast<std::int32_t>((b - a) * fraction / static_cast<std::int64_t>(scale));
}

}  // namespace

ui::WaveClip DemoSound::Prepare(const ui::WaveClip& clip) {
    // An empty clip is returned as it is, which also keeps At from computing Frames() - 1 on zero
    // frames.
    if (clip.Frames() == 0) return clip;
    ui::WaveClip out;
    out.rate = TakenRate(clip.rate) ? clip.rate : kPlainRate;
    out.channels = 2;
    // For example, 22050 frames at 22050 Hz is not a taken rate, so it becomes 22050 × 44100 /
    // 22050 = 44100 frames at 44.1 kHz.
    const std::uint64_t frames = std::uint64_t{clip.Frames()} * out.rate / clip.rate;
    out.samples.resize(frames * 2);
    for (std::uint64_t f = 0; f < frames; ++f) {
        // Output frame f is input frame f * rate / out.rate.
        const std::uint64_t position = f * clip.rate;
        if (clip.channels == 1) {
            // The halving happens before the narrowing cast, so the sum of both channels equals
            // the mono sample.
            const std::int32_t half = At(clip, 0, position, out.rate) / 2;
            out.samples[2 * f] = static_cast<std::int16_t>(half);
            out.samples[2 * f + 1] = static_cast<std::int16_t>(half);
        } else {
            out.samples[2 * f] = static_cast<std::int16_t>(At(clip, 0, position, out.rate));
            out.samples[2 * f + 1] = static_cast<std::int16_t>(At(clip, 1, position, out.rate));
        }
    }
    return out;
}

void DemoSound::Render(std::int16_t* frames, std::uint32_t count, const ui::WaveClip& format) {
    // 16-bit little-endian samples, as the driver's sound reads them on this (x86) machine.
    const XsFormat pcm = {format.rate, format.channels, 2};
    (void)driver_.Render(reinterpret_cast<std::uint8_t*>(frames), count, pcm);
}

}  // namespace panel::frame
