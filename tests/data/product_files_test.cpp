// The checks of the test sound, the icon and the sound profile find broken files.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/data/data_fixture.h"
#include "tools/datakit/product_check.h"

namespace datatest {
namespace {

// Builds a minimal WAVE file in memory: a 16-byte fmt chunk for mono 16-bit sound at 8000 samples
// a second (byte rate 16000, block 2), then a data chunk of the samples; format 1 is PCM, any
// other tag is taken as compressed.
std::string Wav(const std::vector<std::int16_t>& samples, std::uint16_t format = 1) {
    auto u32 = [](std::uint32_t v) {
        // Writes v little-endian, lowest byte first, as RIFF stores its numbers.
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (std::int16_t s : samples)
        data += u16(static_cast<std::uint16_t>(s));
    std::string fmt = u16(format) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    // The RIFF size counts everything after itself: the WAVE tag and both chunks with their
    // headers.
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(data.size()) + data;
    return "RIFF" + u32(body.size()) + body;
}

// These tests share one files folder, so each test uses file names of its own.
fs::path Scratch(const std::string& name) {
    fs::path dir = ScratchRoot() / "files";
    fs::create_directories(dir);
    return dir / name;
}

TEST(TestSoundCheck, AcceptsAQuietLoop) {
    // 4000 silent samples at 8000 per second last 0.5 s and end where they start, so nothing jumps
    // when the loop wraps.
    WriteFile(Scratch("ok.wav"), Wav(std::vector<std::int16_t>(4000, 0)));
    EXPECT_TRUE(datakit::CheckTestSound(Scratch("ok.wav")).empty());
}

TEST(TestSoundCheck, FindsAClickAtTheLoopPoint) {
    std::vector<std::int16_t> samples(4000, 0);
    // Only the last sample is loud, so the loop jumps from 20000 back to the first sample's 0.
    samples.back() = 20000;
    WriteFile(Scratch("click.wav"), Wav(samples));
    EXPECT_TRUE(Mentions(datakit::CheckTestSound(Scratch("click.wav")), "the loop clicks"));
}

TEST(TestSoundCheck, FindsCompressedOrTinySounds) {
    WriteFile(Scratch("adpcm.wav"), Wav(std::vector<std::int16_t>(4000, 0), 2));
    EXPECT_TRUE(Mentions(datakit::CheckTestSound(Scratch("adpcm.wav")), "not PCM"));
    // 100 samples last 0.0125 s, below the 0.2 s the check requires.
    WriteFile(Scratch("short.wav"), Wav(std::vector<std::int16_t>(100, 0)));
    EXPECT_TRUE(Mentions(datakit::CheckTestSound(Scratch("short.wav")), "0.2 to 10 seconds"));
    WriteFile(Scratch("text.wav"), "not a sound");
    EXPECT_FALSE(datakit::CheckTestSound(Scratch("text.wav")).empty());
}

TEST(IconCheck, FindsMissingSizesAndCutFiles) {
    std::string ico = ReadFile(StageDir() / "AudioPanel.ico");
    // Half the shipped icon keeps its directory at the front, so image data it names lies beyond
    // the end of the cut file.
    WriteFile(Scratch("cut.ico"), ico.substr(0, ico.size() / 2));
    EXPECT_TRUE(Mentions(datakit::CheckIconFile(Scratch("cut.ico"), {16}), "outside the file"));
    EXPECT_TRUE(
        Mentions(datakit::CheckIconFile(StageDir() / "AudioPanel.ico", {20}), "no 20 x 20"));
}

TEST(SoundProfileCheck, FindsBrokenLines) {
    fs::path dir = ScratchCopy(StageDir() / "Manual");  // any scratch folder
    fs::path profile = dir / "DefaultProfile.ini";
    fs::copy_file(StageDir() / "DefaultProfile.ini", profile);
    // The intact profile must pass first, so the three problems below come from the three edits
    // alone.
    ASSERT_TRUE(datakit::CheckSoundProfile(profile).empty());
    // Five numbers where an EQ line needs six, one where a position needs two, and an effect
    // number past 5.
    ReplaceLine(profile, "S3=", "S3=0x300,0x380,0x800,0xA00,0");
    ReplaceLine(profile, "LB=", "LB=325");
    ReplaceLine(profile, "CurrentEffect=", "CurrentEffect=6");
    auto problems = datakit::CheckSoundProfile(profile);
    EXPECT_TRUE(Mentions(problems, "an EQ line needs 6 integers"));
    EXPECT_TRUE(Mentions(problems, "a speaker position needs 2 integers"));
    EXPECT_TRUE(Mentions(problems, "CurrentEffect outside 1..5"));
}

}  // namespace
}  // namespace datatest
