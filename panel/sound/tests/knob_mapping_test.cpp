/*
 * Tests the conversions between knob positions and device values. They cover EQ band codes and
 * knob offsets along a travel of 128, the offsets a profile line keeps, and 3D values and
 * microphone percent against knob tops.
 */
#include "panel/sound/knob_mapping.h"

#include <gtest/gtest.h>

namespace panel::sound {
namespace {

TEST(KnobMapping, BandCodesAlongATravelOf128) {
    struct Case {
        int offset;
        int code;
    };
    // The upper half is steeper: its 64 pixels span 4095 down to 1024, about 48 codes each, so 63
    // gives 1071; the lower half spans 1024 to 0 at 16 codes each, so 65 gives 1008.
    for (const Case& c : {Case{0, 4095}, Case{64, 1024}, Case{128, 0}, Case{63, 1071},
                          Case{65, 1008}, Case{32, 2559}, Case{96, 512}})
        EXPECT_EQ(BandCodeFromOffset(c.offset, 128), c.code) << c.offset;
}

TEST(KnobMapping, KnobOffsetsFromBandCodesTruncate) {
    struct Case {
        int code;
        int offset;
    };
    // 1024 up to 1070 all stand in the middle; 1071 is the first code one pixel above.
    for (const Case& c :
         {Case{4095, 0}, Case{1024, 64}, Case{1025, 64}, Case{1026, 64}, Case{1027, 64},
          Case{1070, 64}, Case{1071, 63}, Case{1008, 65}, Case{0, 128}})
        EXPECT_EQ(OffsetFromBandCode(static_cast<std::uint16_t>(c.code), 128), c.offset) << c.code;
}

TEST(KnobMapping, ProfileLinesKeepTheirOwnOffset) {
    // (2048 - d) x travel / 2048 truncates the other way round from the knob's offset.
    EXPECT_EQ(StoredOffsetFromBandCode(1026, 128), 63);
    EXPECT_EQ(OffsetFromBandCode(1026, 128), 64);
    EXPECT_EQ(StoredOffsetFromBandCode(1000, 128), 65);
    EXPECT_EQ(OffsetFromBandCode(1000, 128), 66);
    EXPECT_EQ(StoredOffsetFromBandCode(1024, 128), 64);
    EXPECT_EQ(StoredOffsetFromBandCode(4095, 128), 0);
}

TEST(KnobMapping, ThreeDAndMicrophone) {
    // A 3D value step is eight pixels here: value 15 sits at top 105 and value 0 at 225, so value
    // 10 sits at 225 - 10 x 8 = 145.
    EXPECT_EQ(ThreeDValueFromTop(105, 120), 15);
    EXPECT_EQ(ThreeDValueFromTop(225, 120), 0);
    EXPECT_EQ(ThreeDValueFromTop(113, 120), 14);
    EXPECT_EQ(ThreeDValueFromTop(112, 120), 15);
    EXPECT_EQ(ThreeDTopFromValue(10, 120), 145);
    EXPECT_EQ(ThreeDTopFromValue(3, 120), 201);
    EXPECT_EQ(MicPercentFromTop(50, 50, 200), 100);
    EXPECT_EQ(MicPercentFromTop(250, 50, 200), 0);
    // (50 + 200 - 151) x 100 / 200 = 49.5 truncates to 49, and 49 % maps back to 250 - 98 = 152,
    // one pixel lower.
    EXPECT_EQ(MicPercentFromTop(151, 50, 200), 49);
    EXPECT_EQ(MicTopFromPercent(49, 50, 200), 152);
}

}  // namespace
}  // namespace panel::sound
