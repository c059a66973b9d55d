// Demo mode's sound: the product's bee.wav as it is heard on headphones, through the virtual
// driver's sound, with the requests the panel sends for the speaker stage and the room.
#include "panel/frame/demo_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "panel/frame/demo_device.h"

namespace panel::frame {
namespace {

constexpr double kPi = 3.14159265358979323846;

ui::WaveClip Bee() {
    std::ifstream file(AUDIO_DATA_STAGE_DIR "/bee.wav", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ui::WaveClip clip;
    EXPECT_TRUE(ui::ParseWave(bytes, clip));
    return clip;
}

class DemoSoundTest : public ::testing::Test {
  protected:
    // The two requests as the panel sends them, on the demo's fixed control device name.
    void Request(std::uint32_t code, std::vector<std::uint8_t> in, std::uint32_t outSize) {
        auto& driver = demo_.Device().driver();
        platform::Handle h = driver.Open(L"\\\\.\\Class#Tonebridge&D47A&00");
        ASSERT_NE(h, 0u);
        std::vector<std::uint8_t> out(outSize);
        std::uint32_t returned = 0;
        EXPECT_TRUE(driver.IoControl(h, code, in.data(), static_cast<std::uint32_t>(in.size()),
                                     outSize != 0 ? out.data() : nullptr, outSize, returned));
        EXPECT_TRUE(driver.Close(h));
    }
    void Room(std::uint8_t effect) { Request(0x002230F0, {0, 0, 0, 0, effect, 0, 0, 0}, 8); }
    // Every speaker at `angle` with the level the stage gives the bee's circle (+4 dB), as the
    // test beep sends it.
    void Stage(float angle) {
        std::vector<std::uint8_t> in(72, 0);
        in[4] = 1;
        const float level = 1.585F;
        for (int i = 0; i < 8; ++i) {
            std::memcpy(&in[8 + 4 * i], &level, 4);
            std::memcpy(&in[40 + 4 * i], &angle, 4);
        }
        Request(0x00223140, in, 0);
    }
    // The prepared clip through the sound in the player's blocks; left and right energy.
    std::vector<std::int16_t> Play(ui::WaveClip clip) {
        for (std::uint32_t at = 0; at < clip.Frames(); at += 1024)
            sound_.Render(clip.samples.data() + 2 * at, std::min(1024U, clip.Frames() - at), clip);
        return clip.samples;
    }
    static double Energy(const std::vector<std::int16_t>& s, int channel, std::size_t from) {
        double sum = 0;
        for (std::size_t i = 2 * from + channel; i < s.size(); i += 2)
            sum += double(s[i]) * s[i];
        return sum;
    }

    DemoDevice demo_;
    DemoSound sound_{demo_.Device().driver()};
};

TEST_F(DemoSoundTest, TheMonoBeePlaysAsStereoAtARateTheDriverTakes) {
    const ui::WaveClip bee = Bee();
    ASSERT_EQ(bee.channels, 1u);
    const ui::WaveClip played = sound_.Prepare(bee);
    EXPECT_EQ(played.channels, 2u);
    EXPECT_TRUE(played.rate == 44100 || played.rate == 48000 || played.rate == 96000);
    EXPECT_EQ(played.Milliseconds(played.Frames()), bee.Milliseconds(bee.Frames()));
    // Half in each channel; the frames between the original ones interpolated.
    const std::uint32_t step = played.rate / bee.rate;
    for (std::uint32_t f = 100; f < 110; ++f) {
        EXPECT_EQ(played.samples[2 * step * f], bee.samples[f] / 2);
        EXPECT_EQ(played.samples[2 * step * f + 1], bee.samples[f] / 2);
    }
}

// Samples by which the left ear hears later than the right (the peak of their
// cross-correlation over 40 samples either way).
int LeftLag(const std::vector<std::int16_t>& s, std::size_t from) {
    int best = 0;
    double bestValue = -1e300;
    for (int lag = -40; lag <= 40; ++lag) {
        double sum = 0;
        for (std::size_t f = from; f + 40 < s.size() / 2; ++f)
            sum += double(s[2 * f + 1]) * s[2 * (f + lag)];
        if (sum > bestValue) {
            bestValue = sum;
            best = lag;
        }
    }
    return best;
}

// The bee to the right, ahead, to the left and behind the listener: the ear nearer to it hears
// it first and, a little, louder. The bee's buzz lies mostly below 1.5 kHz, where a head
// shadows little and delays the far ear by more than Woodworth's high-frequency 0.66 ms
// (29 samples at 44.1 kHz), up to about 1.35 times that (0.9 ms, 40 samples).
TEST_F(DemoSoundTest, TheBeeIsHeardFromWhereTheStageHasIt) {
    const struct {
        float angle;
        int lagMin, lagMax;
        double rightOverLeftMin, rightOverLeftMax;
    } cases[] = {{0.0F, 25, 40, 0.5, 20.0},
                 {float(kPi / 2), 0, 0, -0.2, 0.2},
                 {float(kPi), -40, -25, -20.0, -0.5},
                 {float(3 * kPi / 2), 0, 0, -0.2, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        Stage(c.angle);
        auto heard = Play(sound_.Prepare(Bee()));
        const std::size_t settled = 4410;
        double db = 10 * std::log10(Energy(heard, 1, settled) / Energy(heard, 0, settled));
        EXPECT_GE(db, c.rightOverLeftMin);
        EXPECT_LE(db, c.rightOverLeftMax);
        const int lag = LeftLag(heard, settled);
        EXPECT_GE(lag, c.lagMin);
        EXPECT_LE(lag, c.lagMax);
    }
}

// The bee, then silence: without a room it stops at once; Bathroom lets it ring on.
TEST_F(DemoSoundTest, BathroomLengthensTheTailOfTheBee) {
    Stage(float(kPi / 2));
    auto tail = [&](std::uint8_t effect) {
        Room(effect);
        ui::WaveClip clip = sound_.Prepare(Bee());
        (void)Play(clip);  // the room and the stage settle
        const std::size_t frames = clip.Frames();
        clip.samples.resize(clip.samples.size() * 2, 0);
        auto heard = Play(clip);
        const std::size_t after = frames + clip.rate / 20;  // 50 ms after the bee stops
        return 10 * std::log10((Energy(heard, 0, after) + Energy(heard, 1, after) + 1) /
                               (Energy(heard, 0, 0) + Energy(heard, 1, 0)));
    };
    const double none = tail(0);
    const double bathroom = tail(2);
    EXPECT_LT(none, -90.0);
    EXPECT_GT(bathroom, -40.0);
}

}  // namespace
}  // namespace panel::frame
