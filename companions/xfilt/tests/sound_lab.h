// A small laboratory for the sound core's tests: a stream fed with floating-point signals,
// requests built as the panel sends them, and the measurements (band filters, energies,
// delays, decay times) done in double precision apart from the core.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "companions/xfilt/sound/xs_stream.h"

namespace sound_lab {

inline constexpr double kPi = 3.14159265358979323846;

// One signal per channel, full scale 1.0.
using Channels = std::vector<std::vector<double>>;

struct Speaker {
    float level;
    float angle;
};

// The 64-byte block: eight level factors, then eight angles, little-endian floats.
std::vector<std::uint8_t> Block(const std::array<Speaker, 8>& speakers);
std::vector<std::uint8_t> BlockOfBits(const std::array<std::uint32_t, 16>& bits);

// Every speaker silent but `speaker`, which stands at `angle` with `level`.
std::array<Speaker, 8> Solo(int speaker, float angle, float level = 1.0F);

class Lab {
  public:
    Lab(std::uint32_t rate, std::uint32_t channels, std::uint32_t bytes = 3);

    bool SetVirtual(std::uint32_t enable, const std::array<Speaker, 8>& speakers);
    bool SetRoom(std::uint32_t room);
    // Runs the signals through the stream in blocks of `block` frames; each channel's output.
    Channels Run(const Channels& in, std::uint32_t block = 48);
    // The raw bytes through the stream.
    std::vector<std::uint8_t> RunBytes(std::vector<std::uint8_t> bytes, std::uint32_t block = 48);
    // `frames` of silence through the stream (lets glides and fades settle).
    void Settle(std::uint32_t frames);

    std::uint32_t rate() const { return format_.sampleRate; }
    std::uint32_t channels() const { return format_.channels; }
    XsControl& control() { return control_; }

  private:
    XsFormat format_;
    XsControl control_{};
    std::vector<std::uint8_t> streamMemory_;  // the stream is large: kept off the stack
    XsStream* stream_;
};

// An impulse of `amplitude` at frame 0 on `channel`, silence elsewhere.
Channels Impulse(std::uint32_t channels, std::uint32_t channel, std::size_t frames,
                 double amplitude = 0.5);
// A sine of `hz` at `amplitude` on `channel`.
Channels Sine(std::uint32_t channels, std::uint32_t channel, std::size_t frames, double hz,
              double rate, double amplitude);
// Deterministic white noise on `channel`.
Channels Noise(std::uint32_t channels, std::uint32_t channel, std::size_t frames, double amplitude,
               std::uint32_t seed = 1);

// Second-order sections (RBJ cookbook), applied forward.
std::vector<double> HighPass(const std::vector<double>& x, double hz, double rate);
std::vector<double> LowPass(const std::vector<double>& x, double hz, double rate);
// The octave band around `hz`: two Butterworth high-passes at hz/sqrt(2), two low-passes at
// hz*sqrt(2).
std::vector<double> OctaveBand(const std::vector<double>& x, double hz, double rate);

double Energy(const std::vector<double>& x, std::size_t from = 0, std::size_t to = SIZE_MAX);
double Decibels(double energyRatio);
// Lag (in samples, fractional) by which `late` follows `early`: the peak of their
// cross-correlation, refined by a parabola.
double Lag(const std::vector<double>& early, const std::vector<double>& late, int maxLag);
// RT60 of an impulse response by Schroeder's backward integration: the -5 .. -25 dB slope of
// the decay curve (least squares), extrapolated to 60 dB; seconds.
double Rt60(const std::vector<double>& response, double rate);

// Woodworth's interaural time difference of a spherical head (radius 8.75 cm, c = 343 m/s)
// for a source at `angle` (radians anticlockwise from the right; ahead is pi/2), seconds.
double Woodworth(double angle);

}  // namespace sound_lab
