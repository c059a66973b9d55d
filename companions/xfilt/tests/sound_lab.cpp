/*
 * Test helpers around the sound core. Lab holds a format, a control and a stream in its own
 * memory. It converts channels of doubles to little-endian PCM, runs them through the stream in
 * blocks and converts them back. The free functions build speaker parameter blocks and test
 * signals, and they measure results with filters, energies, cross-correlation lag, decay time and
 * a head-delay formula.
 */
#include "companions/xfilt/tests/sound_lab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace sound_lab {

// The block holds 16 little-endian 32-bit words: the bits of the eight levels first, then those of
// the eight angles.
std::vector<std::uint8_t> Block(const std::array<Speaker, 8>& speakers) {
    std::array<std::uint32_t, 16> bits{};
    for (std::size_t i = 0; i < 8; ++i) {
        std::memcpy(&bits[i], &speakers[i].level, 4);
        std::memcpy(&bits[8 + i], &speakers[i].angle, 4);
    }
    return BlockOfBits(bits);
}

std::vector<std::uint8_t> BlockOfBits(const std::array<std::uint32_t, 16>& bits) {
    std::vector<std::uint8_t> block(64);
    for (std::size_t i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b)
            block[4 * i + b] = static_cast<std::uint8_t>(bits[i] >> (8 * b));
    return block;
}

std::array<Speaker, 8> Solo(int speaker, float angle, float level) {
    std::array<Speaker, 8> speakers{};
    // The named speaker must be 0 to 7; the other seven stay zero.
    speakers[static_cast<std::size_t>(speaker)] = {level, angle};
    return speakers;
}

Lab::Lab(std::uint32_t rate, std::uint32_t channels, std::uint32_t bytes)
    : format_{rate, channels, bytes}, streamMemory_(sizeof(XsStream)) {
    XsControlInit(&control_);
    // The stream is constructed in a byte vector sized for XsStream. It is nullptr when the core
    // rejects the format.
    stream_ = new (streamMemory_.data()) XsStream;
    if (XsStreamInit(stream_, &format_) != 0) stream_ = nullptr;
}

bool Lab::SetVirtual(std::uint32_t enable, const std::array<Speaker, 8>& speakers) {
    return XsControlSetVirtual(&control_, enable, Block(speakers).data()) == 0;
}

bool Lab::SetRoom(std::uint32_t room) {
    return XsControlSetRoom(&control_, room) == 0;
}

std::vector<std::uint8_t> Lab::RunBytes(std::vector<std::uint8_t> bytes, std::uint32_t block) {
    const std::size_t frameBytes = format_.channels * format_.bytesPerSample;
    const std::size_t frames = bytes.size() / frameBytes;
    for (std::size_t at = 0; at < frames; at += block) {
        // Frames go to the core in groups of `block`; for example, 10 frames with block 4 go as 4,
        // 4 and 2. Bytes after the last whole frame are returned untouched.
        auto count = static_cast<std::uint32_t>(std::min<std::size_t>(block, frames - at));
        XsStreamProcess(stream_, &control_, bytes.data() + at * frameBytes, count);
    }
    return bytes;
}

Channels Lab::Run(const Channels& in, std::uint32_t block) {
    const std::size_t frames = in[0].size();
    const std::uint32_t width = format_.bytesPerSample;
    // Two-byte samples use the 16-bit scale and any other width uses the 24-bit one. For example,
    // an input of 1.0 at width 2 rounds to 32768 and is clamped to 32767.
    const double scale = width == 2 ? 32768.0 : 8388608.0;
    const long top = width == 2 ? 32767 : 8388607;
    std::vector<std::uint8_t> bytes(frames * format_.channels * width);
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t c = 0; c < format_.channels; ++c) {
            long v = std::lround(in[c][f] * scale);
            v = std::clamp(v, -top - 1, top);
            for (std::uint32_t b = 0; b < width; ++b)
                bytes[(f * format_.channels + c) * width + b] =
                    static_cast<std::uint8_t>(static_cast<unsigned long>(v) >> (8 * b));
        }
    }
    bytes = RunBytes(std::move(bytes), block);
    Channels out(format_.channels, std::vector<double>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t c = 0; c < format_.channels; ++c) {
            unsigned long raw = 0;
            for (std::uint32_t b = 0; b < width; ++b)
                raw |= static_cast<unsigned long>(bytes[(f * format_.channels + c) * width + b])
                       << (8 * b);
            long v = static_cast<long>(raw);
            // This sign-extends the sample. For example, width 2 with raw 0xFFFF (65535) reaches
            // 0x8000, so 65536 is subtracted, giving -1, or -1/32768 after scaling.
            if (raw >= (1UL << (8 * width - 1))) v -= static_cast<long>(1UL << (8 * width));
            out[c][f] = static_cast<double>(v) / scale;
        }
    }
    return out;
}

void Lab::Settle(std::uint32_t frames) {
    (void)Run(Channels(format_.channels, std::vector<double>(frames, 0.0)));
}

Channels Impulse(std::uint32_t channels, std::uint32_t channel, std::size_t frames,
                 double amplitude) {
    Channels x(channels, std::vector<double>(frames, 0.0));
    x[channel][0] = amplitude;
    return x;
}

Channels Sine(std::uint32_t channels, std::uint32_t channel, std::size_t frames, double hz,
              double rate, double amplitude) {
    Channels x(channels, std::vector<double>(frames, 0.0));
    for (std::size_t f = 0; f < frames; ++f)
        x[channel][f] = amplitude * std::sin(2 * kPi * hz * static_cast<double>(f) / rate);
    return x;
}

Channels Noise(std::uint32_t channels, std::uint32_t channel, std::size_t frames, double amplitude,
               std::uint32_t seed) {
    Channels x(channels, std::vector<double>(frames, 0.0));
    std::uint32_t state = seed;
    for (std::size_t f = 0; f < frames; ++f) {
        // The state advances modulo 2^32. Its top 24 bits divided by 2^23, minus 1, give [-1, 1);
        // for example, 0 gives -amplitude.
        state = state * 1664525U + 1013904223U;
        x[channel][f] = amplitude * (static_cast<double>(state >> 8) / 8388608.0 - 1.0);
    }
    return x;
}

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    std::vector<double> Apply(const std::vector<double>& x) const {
        std::vector<double> y(x.size());
        // Each output uses the two previous inputs and outputs, starting from zero.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t n = 0; n < x.size(); ++n) {
            double v = b0 * x[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x[n];
            y2 = y1;
            y1 = v;
            y[n] = v;
        }
        return y;
    }
};

Biquad Design(double hz, double rate, bool high) {
    const double w = 2 * kPi * hz / rate;
    // Q is the square root of 0.5, a second-order Butterworth section. Dividing every coefficient
    // by a0 gives the recurrence a leading 1.
    const double alpha = std::sin(w) / (2 * std::sqrt(0.5));
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    if (high)
        return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

std::vector<double> HighPass(const std::vector<double>& x, double hz, double rate) {
    return Design(hz, rate, true).Apply(x);
}

std::vector<double> LowPass(const std::vector<double>& x, double hz, double rate) {
    return Design(hz, rate, false).Apply(x);
}

std::vector<double> OctaveBand(const std::vector<double>& x, double hz, double rate) {
    const double edge = std::sqrt(2.0);
    // Two sections on each side steepen the edges. For 1000 Hz the band runs from about 707 to
    // 1414 Hz.
    auto y = HighPass(HighPass(x, hz / edge, rate), hz / edge, rate);
    return LowPass(LowPass(y, hz * edge, rate), hz * edge, rate);
}

double Energy(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0;
    // The range is cut at the vector's end, and an empty range gives 0.
    for (std::size_t n = from; n < std::min(to, x.size()); ++n)
        sum += x[n] * x[n];
    return sum;
}

double Decibels(double energyRatio) {
    return 10 * std::log10(energyRatio);
}

double Lag(const std::vector<double>& early, const std::vector<double>& late, int maxLag) {
    // A positive lag means `late` matches `early` shifted later by that many samples.
    auto correlation = [&](int lag) {
        double sum = 0;
        for (std::size_t n = 0; n < early.size(); ++n) {
            long m = static_cast<long>(n) + lag;
            if (m >= 0 && m < static_cast<long>(late.size()))
                sum += early[n] * late[static_cast<std::size_t>(m)];
        }
        return sum;
    };
    int best = -maxLag;
    double bestValue = correlation(best);
    for (int lag = -maxLag + 1; lag <= maxLag; ++lag) {
        double v = correlation(lag);
        if (v > bestValue) {
            bestValue = v;
            best = lag;
        }
    }
    // A parabola through the peak and its neighbours refines the lag. For example, values 1, 3, 2
    // give a bend of -3 and a shift of +1/6 sample. A bend that is not negative keeps the
    // whole-sample lag.
    double before = correlation(best - 1);
    double after = correlation(best + 1);
    double bend = before - 2 * bestValue + after;
    return best + (bend < 0 ? 0.5 * (before - after) / bend : 0.0);
}

double Rt60(const std::vector<double>& response, double rate) {
    std::vector<double> decay(response.size());
    double sum = 0;
    // Summing backward gives the energy left from each sample onward, so decay[0] is the total and
    // the curve never rises.
    for (std::size_t n = response.size(); n-- > 0;) {
        sum += response[n] * response[n];
        decay[n] = sum;
    }
    const double total = decay[0];
    double st = 0, sy = 0, stt = 0, sty = 0;
    int count = 0;
    for (std::size_t n = 0; n < decay.size(); ++n) {
        double level = Decibels(decay[n] / total);
        // The least-squares line fits only -5 to -25 dB. For example, a slope of -120 dB per
        // second gives 60/120 = 0.5 s.
        if (level > -5 || level < -25) continue;
        double t = static_cast<double>(n) / rate;
        st += t;
        sy += level;
        stt += t * t;
        sty += t * level;
        ++count;
    }
    double slope = (count * sty - st * sy) / (count * stt - st * st);  // dB per second
    return -60.0 / slope;
}

double Woodworth(double angle) {
    // The angle's distance from pi/2 is folded into [0, pi/2], so pi/2 and 3pi/2 both give 0. An
    // angle of 0 gives 0.0875/343 * (pi/2 + 1), about 0.000656 s.
    double fromAhead = std::fabs(std::remainder(angle - kPi / 2, 2 * kPi));
    double theta = fromAhead > kPi / 2 ? kPi - fromAhead : fromAhead;
    return 0.0875 / 343.0 * (theta + std::sin(theta));
}

}  // namespace sound_lab
