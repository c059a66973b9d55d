// RIFF WAVE files of 16-bit PCM read into clips; anything else refused.
#include "ui/wave_clip.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both helpers write little-endian, lowest byte first, as RIFF stores numbers.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A chunk is its four-character tag, the body length, the body and a zero pad byte after an odd
// body; the length field does not count the pad.
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    b.insert(b.end(), tag, tag + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) b.push_back(0);
}
// Builds the 16-byte format body: format tag, channels, rate, bytes per second and bytes per frame
// derived from the others, then bits per sample. For 2 channels at 44100 Hz and 16 bits that is
// 176400 and 4.
Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}
// The RIFF size covers the WAVE tag and all chunks, but not the first eight bytes.
Bytes Wave(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [tag, data] : chunks)
        Chunk(body, tag, data);
    Bytes file = {'R', 'I', 'F', 'F'};
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

const Bytes kSamples = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};  // 1, -1, min, max

TEST(WaveClip, SixteenBitPcmIsRead) {
    WaveClip clip;
    ASSERT_TRUE(ParseWave(Wave({{"fmt ", Format(1, 1, 22050, 16)}, {"data", kSamples}}), clip));
    EXPECT_EQ(clip.rate, 22050u);
    EXPECT_EQ(clip.channels, 1u);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{1, -1, -32768, 32767}));
    EXPECT_EQ(clip.Frames(), 4u);
    // Stereo, with an odd three-byte chunk before the data that must be skipped along with its pad
    // byte; the same four samples now make two frames.
    ASSERT_TRUE(ParseWave(Wave({{"fmt ", Format(1, 2, 44100, 16)},
                                {"LIST", Bytes{'a', 'b', 'c'}},
                                {"data", kSamples}}),
                          clip));
    EXPECT_EQ(clip.Frames(), 2u);
    // 44100 frames at the clip's 44100 Hz are one second.
    EXPECT_EQ(clip.Milliseconds(44100), 1000u);
}

TEST(WaveClip, OtherFilesAreRefused) {
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"8-bit", Wave({{"fmt ", Format(1, 1, 22050, 8)}, {"data", kSamples}})},
        {"float", Wave({{"fmt ", Format(3, 1, 22050, 32)}, {"data", kSamples}})},
        {"data before format", Wave({{"data", kSamples}, {"fmt ", Format(1, 1, 22050, 16)}})},
        {"no data", Wave({{"fmt ", Format(1, 1, 22050, 16)}})},
        {"not RIFF", Bytes(44, 0)},
        {"too short", Bytes{'R', 'I', 'F', 'F'}},
    };
    for (const auto& c : cases) {
        WaveClip clip;
        EXPECT_FALSE(ParseWave(c.file, clip)) << c.what;
    }
    // Dropping the last two bytes leaves the data chunk's length larger than what follows it.
    Bytes truncated = Wave({{"fmt ", Format(1, 1, 22050, 16)}, {"data", kSamples}});
    truncated.resize(truncated.size() - 2);
    WaveClip clip;
    EXPECT_FALSE(ParseWave(truncated, clip));
}

}  // namespace
}  // namespace ui
