// Virtual 7.1 as heard: an impulse or a tone from a speaker somewhere on the stage, measured at
// the two ears of the headphone output against the physics of a spherical head.
#include <gtest/gtest.h>

#include <cmath>

#include "companions/xfilt/tests/sound_lab.h"

namespace {

using namespace sound_lab;

constexpr std::uint32_t kRate = 48000;
constexpr int kL = 0;  // speaker order of the block: L, R, C, SUB, LS, RS, LB, RB
constexpr int kC = 2;
constexpr int kSub = 3;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// The two ears' response to an impulse from speaker L (channel 1 of a stereo stream) standing
// at `degrees`.
Channels EarsFrom(double degrees) {
    Lab lab(kRate, 2);
    EXPECT_TRUE(lab.SetVirtual(1, Solo(kL, static_cast<float>(Radians(degrees)))));
    lab.Settle(4800);
    return lab.Run(Impulse(2, 0, 2048));
}

double HighBandEnergy(const std::vector<double>& ear, double hz) {
    return Energy(HighPass(HighPass(ear, hz, kRate), hz, kRate));
}

// Interaural time difference in seconds, positive when the right ear hears first, measured
// above 3 kHz where the head shadow no longer delays the far ear.
double MeasuredItd(const Channels& ears) {
    auto left = HighPass(HighPass(ears[0], 3000, kRate), 3000, kRate);
    auto right = HighPass(HighPass(ears[1], 3000, kRate), 3000, kRate);
    return Lag(right, left, 64) / kRate;
}

const double kDirections[] = {0,   15,  30,  45,  60,  75,  90,  105, 120, 150,
                              180, 200, 225, 250, 270, 290, 315, 340, 359};

// Woodworth within 20 microseconds (one sample at 48 kHz), and on the right side.
TEST(VirtualStage, TheTimeDifferenceFollowsWoodworthWithTheNearEarFirst) {
    for (double degrees : kDirections) {
        SCOPED_TRACE(degrees);
        double expected = Woodworth(Radians(degrees));
        double rightSide = std::cos(Radians(degrees));
        double measured = MeasuredItd(EarsFrom(degrees));
        EXPECT_NEAR(std::fabs(measured), expected, 20e-6);
        if (std::fabs(rightSide) > 0.1) {
            EXPECT_EQ(measured > 0, rightSide > 0);
        }
    }
}

TEST(VirtualStage, AboveTwoKilohertzTheEarFacingTheSpeakerIsLouder) {
    for (double degrees : kDirections) {
        double rightSide = std::cos(Radians(degrees));
        if (std::fabs(rightSide) < 0.5) continue;  // near the median plane both ears are alike
        SCOPED_TRACE(degrees);
        Channels ears = EarsFrom(degrees);
        double rightOverLeft =
            Decibels(HighBandEnergy(ears[1], 2000) / HighBandEnergy(ears[0], 2000));
        EXPECT_GT(rightSide > 0 ? rightOverLeft : -rightOverLeft, 6.0);
    }
}

// Mirror images across the ear axis have the same time and level differences; what tells them
// apart is the pinna, which dulls a source behind the head.
TEST(VirtualStage, FrontAndBackMirrorImagesDifferInTheirHighFrequencies) {
    const double pairs[][2] = {{90, 270}, {60, 300}, {120, 240}, {30, 330}, {150, 210}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        Channels front = EarsFrom(pair[0]);
        Channels back = EarsFrom(pair[1]);
        EXPECT_NEAR(MeasuredItd(front), MeasuredItd(back), 10e-6);
        double frontHigh = HighBandEnergy(front[0], 5000) + HighBandEnergy(front[1], 5000);
        double backHigh = HighBandEnergy(back[0], 5000) + HighBandEnergy(back[1], 5000);
        EXPECT_GT(Decibels(frontHigh / backHigh), 2.0);
    }
}

// A full turn in 2 s, the block updated every 10 ms as the test beep does: the output's second
// difference stays within that of a smooth tone of the same peak (x 1.5); a step of 0.2 % of
// the amplitude, or a jump of the delay by a tenth of a sample, would exceed it.
TEST(VirtualStage, AFullTurnInTwoSecondsHasNoDiscontinuity) {
    const double hz = 250;
    const double omega = 2 * kPi * hz / kRate;
    Lab lab(kRate, 2);
    ASSERT_TRUE(lab.SetVirtual(1, Solo(kL, static_cast<float>(kPi / 2))));
    lab.Settle(4800);
    const std::size_t step = kRate / 100;
    Channels tone = Sine(2, 0, 2 * kRate + step, hz, kRate, 0.25);
    Channels out(2);
    for (std::size_t at = 0; at < tone[0].size(); at += step) {
        double angle = kPi / 2 - 2 * kPi * static_cast<double>(at) / (2.0 * kRate);
        if (angle < 0) angle += 2 * kPi;
        ASSERT_TRUE(lab.SetVirtual(1, Solo(kL, static_cast<float>(angle))));
        Channels part(2);
        for (int c = 0; c < 2; ++c)
            part[c].assign(tone[c].begin() + static_cast<long>(at),
                           tone[c].begin() + static_cast<long>(at + step));
        Channels heard = lab.Run(part, 64);
        for (int c = 0; c < 2; ++c)
            out[c].insert(out[c].end(), heard[c].begin(), heard[c].end());
    }
    for (int ear = 0; ear < 2; ++ear) {
        SCOPED_TRACE(ear);
        const auto& y = out[ear];
        double peak = 0;
        double worst = 0;
        for (std::size_t n = 2; n < y.size(); ++n) {
            peak = std::max(peak, std::fabs(y[n]));
            worst = std::max(worst, std::fabs(y[n] - 2 * y[n - 1] + y[n - 2]));
        }
        EXPECT_GT(peak, 0.1);
        EXPECT_LE(worst, 1.5 * omega * omega * peak + 4.0 / 8388608.0);
    }
}

// Energy at the ears follows the square of the level factor, up to the cap of +6 dB.
TEST(VirtualStage, OutputEnergyFollowsTheLevelFactorUpToTheCap) {
    auto energyAt = [](float level) {
        Lab lab(kRate, 8);
        EXPECT_TRUE(lab.SetVirtual(1, Solo(kC, static_cast<float>(kPi / 2), level)));
        lab.Settle(4800);
        Channels ears = lab.Run(Noise(8, 2, kRate / 2, 0.02));
        return Energy(ears[0]) + Energy(ears[1]);
    };
    const double reference = energyAt(1.0F);
    const struct {
        float level;
        double expectedDb;
    } cases[] = {{0.25F, -12.04}, {0.5F, -6.02}, {0.7071F, -3.01}, {1.4142F, 3.01},
                 {1.9953F, 6.0},  {2.0F, 6.02},  {3.0F, 6.02},     {63.0957F, 6.02}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(Decibels(energyAt(c.level) / reference), c.expectedDb, 0.1);
    }
}

// SUB reaches both ears alike, without direction, and only its low frequencies.
TEST(VirtualStage, SubIsLowPassedAndCentred) {
    auto ears = [](double hz) {
        Lab lab(kRate, 8);
        EXPECT_TRUE(lab.SetVirtual(1, Solo(kSub, static_cast<float>(Radians(10)))));
        lab.Settle(4800);
        return lab.Run(Sine(8, 3, kRate / 2, hz, kRate, 0.25));
    };
    Channels low = ears(60);
    Channels high = ears(2000);
    EXPECT_NEAR(Decibels(Energy(low[0]) / Energy(low[1])), 0.0, 0.01);
    EXPECT_NEAR(Lag(low[0], low[1], 32), 0.0, 0.01);
    EXPECT_LT(Decibels((Energy(high[0]) + Energy(high[1])) / (Energy(low[0]) + Energy(low[1]))),
              -20.0);
}

}  // namespace
