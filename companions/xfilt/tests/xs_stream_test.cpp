// The stream as a whole: untouched sound while nothing is on, no clipping with everything on
// at full scale, silent side channels under virtual 7.1, refused requests that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "companions/xfilt/tests/sound_lab.h"

namespace {

using namespace sound_lab;

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525U + 1013904223U;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// The default stage: L 135 deg, R 45, C 90, SUB 90, LS 180, RS 0, LB 225, RB 315.
std::array<Speaker, 8> Stage(float level) {
    const double degrees[8] = {135, 45, 90, 90, 180, 0, 225, 315};
    std::array<Speaker, 8> speakers{};
    for (int i = 0; i < 8; ++i)
        speakers[i] = {level, static_cast<float>(degrees[i] * kPi / 180)};
    return speakers;
}

const std::uint32_t kRates[] = {44100, 48000, 96000};
const std::uint32_t kChannelCounts[] = {2, 6, 8};
const std::uint32_t kWidths[] = {2, 3};

TEST(SoundStream, WithNothingOnTheSoundIsUntouchedToTheBit) {
    for (std::uint32_t rate : kRates) {
        for (std::uint32_t channels : kChannelCounts) {
            for (std::uint32_t width : kWidths) {
                SCOPED_TRACE(rate * 100 + channels * 10 + width);
                Lab lab(rate, channels, width);
                ASSERT_TRUE(lab.SetVirtual(0, Stage(1.0F)));
                ASSERT_TRUE(lab.SetRoom(0));
                auto in = RandomBytes(channels * width * 4800, rate + channels + width);
                EXPECT_EQ(lab.RunBytes(in), in);
            }
        }
    }
}

TEST(SoundStream, AfterBothAreSwitchedOffAgainTheSoundIsUntouchedToTheBit) {
    Lab lab(48000, 8, 3);
    ASSERT_TRUE(lab.SetVirtual(1, Stage(1.0F)));
    ASSERT_TRUE(lab.SetRoom(2));
    (void)lab.Run(Noise(8, 0, 9600, 0.5));
    ASSERT_TRUE(lab.SetVirtual(0, Stage(1.0F)));
    ASSERT_TRUE(lab.SetRoom(0));
    lab.Settle(48000);
    auto in = RandomBytes(8 * 3 * 4800, 7);
    EXPECT_EQ(lab.RunBytes(in), in);
}

// Full-scale square waves on all eight channels, in phase (the worst sum), every level factor
// far above the cap, with a room: no sample reaches full scale, and the limiter's ceiling
// (-1 dBFS) holds. (With both off the sound is not touched at all.)
TEST(SoundStream, EightChannelsAtFullScaleWithEveryFactorAtTheCapNeverClip) {
    for (std::uint32_t room : {0U, 1U, 4U}) {
        for (std::uint32_t width : kWidths) {
            for (std::uint32_t enable : {0U, 1U}) {
                if (room == 0 && enable == 0) continue;
                SCOPED_TRACE(room * 100 + width * 10 + enable);
                Lab lab(48000, 8, width);
                ASSERT_TRUE(lab.SetVirtual(enable, Stage(63.0F)));
                ASSERT_TRUE(lab.SetRoom(room));
                Channels in(8, std::vector<double>(48000));
                for (std::size_t n = 0; n < 48000; ++n)
                    for (int c = 0; c < 8; ++c)
                        in[c][n] = (n / 37) % 2 == 0 ? 1.0 : -1.0;
                Channels out = lab.Run(in);
                double peak = 0;
                for (const auto& channel : out)
                    for (double v : channel)
                        peak = std::max(peak, std::fabs(v));
                EXPECT_LE(peak, std::pow(10.0, -1.0 / 20) + 1e-4);
            }
        }
    }
}

TEST(SoundStream, UnderVirtualSevenOneOnlyTheHeadphonePairSounds) {
    for (std::uint32_t channels : {6U, 8U}) {
        SCOPED_TRACE(channels);
        Lab lab(48000, channels);
        ASSERT_TRUE(lab.SetVirtual(1, Stage(1.0F)));
        lab.Settle(960);
        Channels in(channels);
        for (std::uint32_t c = 0; c < channels; ++c)
            in[c] = Noise(1, 0, 4800, 0.1, c + 1)[0];
        Channels out = lab.Run(in);
        EXPECT_GT(Energy(out[0]), 0.0);
        EXPECT_GT(Energy(out[1]), 0.0);
        for (std::uint32_t c = 2; c < channels; ++c)
            EXPECT_EQ(Energy(out[c]), 0.0) << c;
    }
}

// Each channel is heard from the speaker it names: its ears match a stereo stream's L channel
// placed at that speaker's angle.
TEST(SoundStream, EachChannelIsPlacedAtTheSpeakerItNames) {
    const int speakerOf8[8] = {0, 1, 2, 3, 6, 7, 4, 5};  // L R C SUB LB RB LS RS
    for (int channel : {0, 1, 2, 4, 5, 6, 7}) {
        SCOPED_TRACE(channel);
        int speaker = speakerOf8[channel];
        float angle = static_cast<float>((30 + 40 * speaker) * kPi / 180);
        Lab eight(48000, 8);
        ASSERT_TRUE(eight.SetVirtual(1, Solo(speaker, angle)));
        eight.Settle(960);
        Channels a = eight.Run(Impulse(8, static_cast<std::uint32_t>(channel), 512));
        Lab two(48000, 2);
        ASSERT_TRUE(two.SetVirtual(1, Solo(0, angle)));
        two.Settle(960);
        Channels b = two.Run(Impulse(2, 0, 512));
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[1], b[1]);
    }
}

// A float that is not a finite, normal, non-negative number anywhere in the block refuses the
// request; the sound goes on exactly as before it.
TEST(SoundStream, BadFloatsAreRefusedAndNothingOfThemReachesTheSound) {
    const std::uint32_t bad[] = {0x7FC00000, 0x7F800000, 0xFF800000, 0x00000001,
                                 0x007FFFFF, 0xBF800000, 0x80000001, 0xFFC00000};
    for (std::uint32_t bits : bad) {
        for (std::size_t slot : {0U, 3U, 8U, 15U}) {
            SCOPED_TRACE(slot);
            SCOPED_TRACE(bits);
            Lab lab(48000, 2);
            Lab twin(48000, 2);
            ASSERT_TRUE(lab.SetVirtual(1, Stage(1.0F)));
            ASSERT_TRUE(twin.SetVirtual(1, Stage(1.0F)));
            std::array<std::uint32_t, 16> block{};
            for (int i = 0; i < 8; ++i) {
                float level = 1.0F;
                float angle = 1.0F;
                std::memcpy(&block[i], &level, 4);
                std::memcpy(&block[8 + i], &angle, 4);
            }
            block[slot] = bits;
            EXPECT_NE(XsControlSetVirtual(&lab.control(), 1, BlockOfBits(block).data()), 0);
            Channels in = Noise(2, 0, 4800, 0.3);
            EXPECT_EQ(lab.Run(in), twin.Run(in));
        }
    }
}

TEST(SoundStream, MinusZeroIsZeroAndHugeAnglesWrap) {
    Lab zero(48000, 2);
    Lab minusZero(48000, 2);
    ASSERT_TRUE(zero.SetVirtual(1, Solo(0, 0.0F)));
    ASSERT_TRUE(minusZero.SetVirtual(1, Solo(0, -0.0F)));
    Channels in = Noise(2, 0, 2400, 0.3);
    EXPECT_EQ(zero.Run(in), minusZero.Run(in));
    // Ten turns and a quarter: straight ahead, both ears alike.
    Lab ahead(48000, 2);
    ASSERT_TRUE(ahead.SetVirtual(1, Solo(0, static_cast<float>(20.5 * kPi))));
    ahead.Settle(960);
    Channels ears = ahead.Run(Impulse(2, 0, 512));
    EXPECT_NEAR(Decibels(Energy(ears[0]) / Energy(ears[1])), 0.0, 0.05);
}

TEST(SoundStream, UnsupportedFormatsAreRefused) {
    const XsFormat bad[] = {{32000, 2, 2}, {48000, 1, 2}, {48000, 4, 2},
                            {48000, 2, 1}, {48000, 2, 4}, {192000, 2, 3}};
    static XsStream stream;
    for (const XsFormat& format : bad)
        EXPECT_EQ(XsStreamInit(&stream, &format), -1);
}

}  // namespace
