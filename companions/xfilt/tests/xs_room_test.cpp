// The rooms as heard: each room's impulse response decays at its designed rate in the 1 kHz
// octave (Schroeder's backward integration), after its pre-delay.
#include <gtest/gtest.h>

#include <cmath>

#include "companions/xfilt/tests/sound_lab.h"

namespace {

using namespace sound_lab;

// The rooms' designed decay times at 1 kHz and pre-delays (companions/xfilt/README.md).
const struct RoomCase {
    std::uint32_t code;
    const char* name;
    double rt60;
    double preDelay;
} kRooms[] = {
    {1, "Theater", 1.6, 0.022},
    {2, "Bathroom", 0.7, 0.003},
    {3, "Living room", 0.4, 0.005},
    {4, "StoneGallery", 3.2, 0.035},
};

// The room's response on channel 1 of a stereo stream to an impulse on channel 1, the direct
// sound removed.
std::vector<double> Response(std::uint32_t rate, std::uint32_t room, double seconds) {
    Lab lab(rate, 2);
    EXPECT_TRUE(lab.SetRoom(room));
    lab.Settle(rate / 10);
    Channels out = lab.Run(Impulse(2, 0, static_cast<std::size_t>(seconds * rate), 0.5), 480);
    out[0][0] = 0;
    return out[0];
}

TEST(Rooms, EachRoomDecaysInItsTimeAtOneKilohertzWithinFifteenPercent) {
    for (std::uint32_t rate : {48000U, 44100U, 96000U}) {
        for (const RoomCase& room : kRooms) {
            SCOPED_TRACE(room.name);
            SCOPED_TRACE(rate);
            auto response = Response(rate, room.code, room.rt60 * 1.2 + 0.1);
            double rt60 = Rt60(OctaveBand(response, 1000, rate), rate);
            EXPECT_NEAR(rt60, room.rt60, 0.15 * room.rt60);
        }
    }
}

TEST(Rooms, NothingOfTheRoomIsHeardBeforeItsPreDelay) {
    for (const RoomCase& room : kRooms) {
        SCOPED_TRACE(room.name);
        auto response = Response(48000, room.code, 0.2);
        std::size_t first = 0;
        while (first < response.size() && response[first] == 0.0)
            ++first;
        EXPECT_GE(static_cast<double>(first) / 48000, room.preDelay);
        EXPECT_LT(first, response.size());
    }
}

// Bathroom is bright, Living room damped: the share above 4 kHz of the tail after 100 ms.
TEST(Rooms, TheBathroomTailIsBrighterThanTheLivingRoomTail) {
    auto brightness = [](std::uint32_t room) {
        auto response = Response(48000, room, 0.5);
        auto high = HighPass(HighPass(response, 4000, 48000), 4000, 48000);
        return Decibels(Energy(high, 4800) / Energy(response, 4800));
    };
    EXPECT_GT(brightness(2), brightness(3) + 6.0);
}

}  // namespace
