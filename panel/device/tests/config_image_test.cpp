/*
 * Tests how EQ and 3D records are packed into the 2048-byte configuration image and how the reset
 * image looks. The tests check the exact byte layout for sample records, round trips through all
 * four preset slots, refusal of slots past the end of the image, and the default image's table and
 * presets.
 */
#include "panel/device/config_image.h"

#include <gtest/gtest.h>

namespace panel::device {
namespace {

// Bands 0x123 and 0x456 share three bytes. The first holds 0x23, the low byte of band 0. The
// second holds band 0's top nibble 1 low and band 1's low nibble 6 high, giving 0x61. The third
// holds 0x45, the upper byte of band 1. Preset 1 sits at 0x100, and bytes 8 to 13 are zeroed even
// though the image started filled with 0xFF.
TEST(ConfigImageTest, PackingTwoBandsInterleavesTheirNibbles) {
    ConfigImage image{};
    image.fill(0xFF);
    EqRecord record;
    record.band = {0x123, 0x456, 0, 0, 0};
    ASSERT_EQ(PackEqRecord(image, PresetSlot(1), record), 0);
    EXPECT_EQ(image[0x100], 0x23);
    EXPECT_EQ(image[0x101], 0x61);
    EXPECT_EQ(image[0x102], 0x45);
    for (int i = 8; i < 14; ++i)
        EXPECT_EQ(image[0x100 + i], 0) << i;
    EqRecord back;
    ASSERT_EQ(UnpackEqRecord(image, PresetSlot(1), back), 0);
    EXPECT_EQ(back.band[0], 0x123);
    EXPECT_EQ(back.band[1], 0x456);
}

TEST(ConfigImageTest, RecordsSurviveARoundTripThroughEverySlot) {
    const EqRecord records[] = {
        DefaultEqRecord(),
        {{0xFFF, 0x000, 0x800, 0x7FF, 0xABC}, 0, 1, 0, 1, 0x5A, 0},
        {{1, 2, 3, 4, 5}, 1, 0, 1, 0, 0xFF, 1},
    };
    for (int preset = 1; preset <= 4; ++preset) {
        for (const EqRecord& record : records) {
            ConfigImage image{};
            ASSERT_EQ(PackEqRecord(image, PresetSlot(preset), record), 0);
            EqRecord back;
            ASSERT_EQ(UnpackEqRecord(image, PresetSlot(preset), back), 0);
            EXPECT_EQ(back, record);
            // The low seven bits of byte 15 follow those of extra in every slot.
            EXPECT_EQ(image[PresetSlot(preset) + 15] & 0x7F, record.extra & 0x7F);
        }
    }
}

TEST(ConfigImageTest, FlagsGoToByteSevenAndTheMarkerToByteFifteen) {
    ConfigImage image{};
    EqRecord record = DefaultEqRecord();
    ASSERT_EQ(PackEqRecord(image, PresetSlot(4), record), 0);
    // Preset 4 sits at 0x130. The default record packs to 0xE4 in byte 7, 0 in byte 14 and only
    // the top bit in byte 15.
    EXPECT_EQ(image[0x130 + 7], 0xE4);
    EXPECT_EQ(image[0x130 + 14], 0x00);
    EXPECT_EQ(image[0x130 + 15], 0x80);
}

TEST(ConfigImageTest, SlotsOutsideTheImageAreRefused) {
    ConfigImage image{};
    EqRecord record;
    // A slot needs 16 bytes inside the image: size - 16 is accepted and size - 15 is refused.
    EXPECT_EQ(PackEqRecord(image, kConfigImageSize - 15, record), 1);
    EXPECT_EQ(UnpackEqRecord(image, kConfigImageSize, record), 1);
    EXPECT_EQ(PackEqRecord(image, kConfigImageSize - 16, record), 0);
}

// With both flags off, 0x7B becomes 0x3B (bit 6 cleared, bit 7 already clear); with both on it
// becomes 0xFB. Each alpha and beta is kept to 4 bits: left 10 and 3 give 0xA3, and right 0x12 and
// 0x34 give 0x24.
TEST(ConfigImageTest, ThreeDPackingWithFbmOffClearsOnlyBitSix) {
    ConfigImage image{};
    image[0xA1] = 0x7B;
    ThreeDRecord record{0, 0, 10, 3, 0x12, 0x34};
    ASSERT_EQ(Pack3DRecord(image, record), 0);
    EXPECT_EQ(image[0xA1], 0x3B);
    EXPECT_EQ(image[0xE7], 0xA3);
    EXPECT_EQ(image[0xE8], 0x24);
    record.auxFlag = 1;
    record.fbm = 1;
    ASSERT_EQ(Pack3DRecord(image, record), 0);
    EXPECT_EQ(image[0xA1], 0xFB);
}

// The reset image holds the fixed table with the device IDs, the default 3D record and four
// default presets, with every byte from 0x140 to the end left at 0xFF.
TEST(ConfigImageTest, ResetImageHoldsTheDefaultTableAndFourDefaultPresets) {
    ConfigImage image{};
    EqRecord current;
    ResetConfigImage(image, current);
    EXPECT_EQ(current, DefaultEqRecord());
    EXPECT_EQ(image[0xA1], 0x7B);
    EXPECT_EQ(image[0xE7], 0xA3);
    EXPECT_EQ(image[0xE8], 0xA3);
    ThreeDRecord threeD;
    ASSERT_EQ(Unpack3DRecord(image, threeD), 0);
    EXPECT_EQ(threeD, (ThreeDRecord{0, 1, 10, 3, 10, 3}));
    for (int preset = 1; preset <= 4; ++preset) {
        EqRecord record;
        ASSERT_EQ(UnpackEqRecord(image, PresetSlot(preset), record), 0);
        EXPECT_EQ(record, DefaultEqRecord());
    }
    for (std::size_t i = 0x140; i < kConfigImageSize; ++i)
        ASSERT_EQ(image[i], 0xFF) << i;
    // The table describes the chip: its IDs in the device descriptor, its product string.
    EXPECT_EQ(image[8] | (image[9] << 8), 0xD47A);
    EXPECT_EQ(image[10] | (image[11] << 8), 0x7A01);
    std::u16string product;
    // Byte 0x30 is the string's length including its 2-byte header, so (length - 2) / 2 UTF-16
    // characters are read from 0x32.
    for (int i = 0; i < (image[0x30] - 2) / 2; ++i)
        product += static_cast<char16_t>(image[0x32 + 2 * i] | (image[0x33 + 2 * i] << 8));
    EXPECT_EQ(product, u"Vyre 7.1 USB Audio");
}

}  // namespace
}  // namespace panel::device
