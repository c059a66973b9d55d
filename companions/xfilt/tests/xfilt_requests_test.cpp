// The driver's answers to the four requests of the control channel, with the buffers the panel
// sends (bytes written out here, not taken from the panel's code).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "companions/xfilt/sound/xs_stream.h"
#include "companions/xfilt/xfilt_requests.h"

namespace {

using Buffer = std::vector<std::uint8_t>;

// The handler's outcome, the output area after the call, and the byte count the handler reported.
struct Answer {
    XfiltOutcome outcome;
    Buffer out;
    std::uint32_t returned;
};

class XfiltRequests : public ::testing::Test {
  protected:
    // The request as METHOD_BUFFERED hands it over: one buffer for input and output.
    Answer Send(std::uint32_t code, Buffer in, std::uint32_t outSize) {
        // The tail is padded with 0xEE, so any output byte the handler leaves unwritten shows up.
        // The returned count starts at 0xFFFF, so a handler that never sets it can be detected.
        Buffer buffer = in;
        buffer.resize(std::max<std::size_t>(in.size(), outSize), 0xEE);
        std::uint32_t returned = 0xFFFF;
        // A size of zero is passed as a null pointer, as a buffered request would arrive.
        XfiltOutcome outcome =
            XfiltHandleRequest(&state_, code, in.empty() ? nullptr : buffer.data(),
                               static_cast<std::uint32_t>(in.size()),
                               outSize != 0 ? buffer.data() : nullptr, outSize, &returned);
        // Only the first outSize bytes are kept as the reply, which may cut off part of the input.
        buffer.resize(outSize);
        return {outcome, buffer, returned};
    }
    std::uint32_t Status() {
        Answer a = Send(0x00223190, {1, 0, 0, 0, 0, 0, 0, 0}, 8);
        EXPECT_EQ(a.outcome, XFILT_DONE);
        EXPECT_EQ(a.returned, 8u);
        // The status word is read little-endian from reply bytes 4..7.
        return a.out[4] | a.out[5] << 8 | a.out[6] << 16 |
               static_cast<std::uint32_t>(a.out[7]) << 24;
    }

    XfiltState state_{};
};

// The layout is 72 bytes: the enable flag as the low byte of the word at byte 4, then sixteen
// floats from byte 8 forming the 64-byte speaker block. The floats take the values first, first+1,
// ..., first+15.
Buffer VirtualBlock(std::uint32_t enable, float first) {
    Buffer in(72, 0);
    in[4] = static_cast<std::uint8_t>(enable);
    for (int i = 0; i < 16; ++i) {
        float value = first + static_cast<float>(i);
        std::memcpy(&in[8 + 4 * i], &value, 4);
    }
    return in;
}

TEST_F(XfiltRequests, TheEffectAndTheSpeakerBlockAreKeptAndShowInTheStatus) {
    state_.attached = 1;
    // With only `attached` set, the status is just bit 0.
    EXPECT_EQ(Status(), 0x1u);
    for (std::uint8_t effect = 0; effect <= 4; ++effect) {
        Answer a = Send(0x002230F0, {0, 0, 0, 0, effect, 0, 0, 0}, 8);
        EXPECT_EQ(a.outcome, XFILT_DONE);
        EXPECT_EQ(a.returned, 8u);
        EXPECT_EQ(state_.effect, effect);
    }
    Buffer block = VirtualBlock(1, 0.5f);
    Answer v = Send(0x00223140, block, 0);
    EXPECT_EQ(v.outcome, XFILT_DONE);
    EXPECT_EQ(v.returned, 0u);
    EXPECT_EQ(state_.virtualEnable, 1u);
    // The speaker block is stored byte for byte, without the 8-byte header.
    EXPECT_EQ(0, std::memcmp(state_.speakerBlock, block.data() + 8, 64));
    // attached, virtual 7.1 on, effect 4 (StoneGallery) in bits 8..15
    EXPECT_EQ(Status(), 0x0403u);
}

TEST_F(XfiltRequests, TheControlWordIsReadAndWrittenByIndex) {
    // Operation 1, index 0, value 0 as the panel sends it: the stored word comes back.
    Answer read = Send(0x00223028, {1, 0, 0, 0, 0, 0, 0, 0}, 8);
    EXPECT_EQ(read.outcome, XFILT_DONE);
    EXPECT_EQ(read.returned, 8u);
    EXPECT_EQ(read.out, (Buffer{1, 0, 0, 0, 0, 0, 0, 0}));
    // Operation 2 writes 0x12345678 little-endian to index 15, the highest index accepted; index
    // 16 is refused below.
    Answer write = Send(0x00223028, {2, 0, 15, 0, 0x78, 0x56, 0x34, 0x12}, 8);
    EXPECT_EQ(write.outcome, XFILT_DONE);
    EXPECT_EQ(Send(0x00223028, {1, 0, 15, 0, 0, 0, 0, 0}, 8).out,
              (Buffer{1, 0, 15, 0, 0x78, 0x56, 0x34, 0x12}));
}

TEST_F(XfiltRequests, WrongSizesCodesAndValuesAreRefusedAndChangeNothing) {
    // The state is first moved away from its defaults, so a refused request that changed anything
    // would show in the final comparison.
    Send(0x002230F0, {0, 0, 0, 0, 2, 0, 0, 0}, 8);
    Send(0x00223140, VirtualBlock(1, 2.0f), 0);
    const XfiltState before = state_;
    struct Case {
        const char* what;
        std::uint32_t code;
        Buffer in;
        std::uint32_t outSize;
        XfiltOutcome expected;
    };
    // In the denormal case only the first float, 1e-45, is denormal; first+1 rounds to 1.0. In the
    // negative case all sixteen values lie between -15.5 and -0.5.
    const std::vector<Case> cases = {
        {"effect, 7 bytes in", 0x002230F0, Buffer(7, 0), 8, XFILT_BAD_SIZE},
        {"effect, no output", 0x002230F0, Buffer(8, 0), 0, XFILT_BAD_SIZE},
        {"effect code 5", 0x002230F0, {0, 0, 0, 0, 5, 0, 0, 0}, 8, XFILT_BAD_PARAMETER},
        {"virtual, 71 bytes", 0x00223140, Buffer(71, 0), 0, XFILT_BAD_SIZE},
        {"virtual, 73 bytes", 0x00223140, Buffer(73, 0), 0, XFILT_BAD_SIZE},
        {"virtual with an output", 0x00223140, VirtualBlock(0, 9.0f), 8, XFILT_BAD_SIZE},
        {"virtual enable 2", 0x00223140, VirtualBlock(2, 9.0f), 0, XFILT_BAD_PARAMETER},
        {"virtual, NaN", 0x00223140, VirtualBlock(1, std::nanf("")), 0, XFILT_BAD_PARAMETER},
        {"virtual, infinity", 0x00223140, VirtualBlock(1, HUGE_VALF), 0, XFILT_BAD_PARAMETER},
        {"virtual, negative", 0x00223140, VirtualBlock(1, -15.5f), 0, XFILT_BAD_PARAMETER},
        {"virtual, denormal", 0x00223140, VirtualBlock(1, 1e-45f), 0, XFILT_BAD_PARAMETER},
        {"control word, 16 bytes", 0x00223028, Buffer(16, 0), 16, XFILT_BAD_SIZE},
        {"control word, index 16", 0x00223028, {2, 0, 16, 0, 1, 0, 0, 0}, 8, XFILT_BAD_PARAMETER},
        {"control word, operation 3", 0x00223028, {3, 0, 0, 0, 1, 0, 0, 0}, 8, XFILT_BAD_PARAMETER},
        {"status, first word 0", 0x00223190, Buffer(8, 0), 8, XFILT_BAD_PARAMETER},
        {"status, no input", 0x00223190, {}, 8, XFILT_BAD_SIZE},
        {"a fifth code", 0x00223194, Buffer(8, 0), 8, XFILT_UNKNOWN_CODE},
        {"another device type", 0x00123028, Buffer(8, 0), 8, XFILT_UNKNOWN_CODE},
    };
    for (const Case& c : cases) {
        Answer a = Send(c.code, c.in, c.outSize);
        EXPECT_EQ(a.outcome, c.expected) << c.what;
        // A refused request must report zero bytes returned, not leave the 0xFFFF marker.
        EXPECT_EQ(a.returned, 0u) << c.what;
    }
    EXPECT_EQ(0, std::memcmp(&state_, &before, sizeof state_));
}

// An impulse on the left channel of a 16-bit stereo stream at 48 kHz, processed with the
// settings that the requests left.
Buffer Heard(XfiltState& state, XsStream& stream) {
    // 16-bit stereo takes 4 bytes per frame, and 9600 frames at 48 kHz is 200 ms, processed in
    // place in twenty blocks of 480 frames.
    Buffer pcm(4 * 9600, 0);
    pcm[0] = 0x00;
    pcm[1] = 0x40;  // half scale
    for (std::size_t at = 0; at < 9600; at += 480)
        XsStreamProcess(&stream, &state.sound, pcm.data() + 4 * at, 480);
    return pcm;
}

TEST_F(XfiltRequests, TheEffectAndVirtualRequestsReachTheSound) {
    // Static keeps the large stream off the stack.
    static XsStream stream;
    const XsFormat format = {48000, 2, 2};
    ASSERT_EQ(XsStreamInit(&stream, &format), 0);
    Buffer silent = Heard(state_, stream);
    Buffer impulseAlone(silent.size(), 0);
    impulseAlone[1] = 0x40;
    // With the default settings, the output equals the input exactly.
    EXPECT_EQ(silent, impulseAlone);
    // Bathroom: the impulse rings on after it.
    ASSERT_EQ(Send(0x002230F0, {0, 0, 0, 0, 2, 0, 0, 0}, 8).outcome, XFILT_DONE);
    Buffer room = Heard(state_, stream);
    // Only frames from 480 onward are compared, so the difference must lie in the tail after the
    // impulse's own block.
    EXPECT_NE(std::vector<std::uint8_t>(room.begin() + 4 * 480, room.end()),
              std::vector<std::uint8_t>(silent.begin() + 4 * 480, silent.end()));
    // Virtual 7.1 on with the left speaker far right: the right ear hears the impulse first.
    ASSERT_EQ(Send(0x002230F0, {0, 0, 0, 0, 0, 0, 0, 0}, 8).outcome, XFILT_DONE);
    // Every other speaker's level stays 0, so only L is placed.
    Buffer block(72, 0);
    block[4] = 1;
    const float one = 1.0F;
    std::memcpy(&block[8], &one, 4);  // L at level 1, angle 0 (the right)
    ASSERT_EQ(Send(0x00223140, block, 0).outcome, XFILT_DONE);
    (void)Heard(state_, stream);  // the room fades out, the stage fades in
    Buffer stage = Heard(state_, stream);
    auto firstHeard = [&](int channel) {
        for (std::size_t f = 0; f < 9600; ++f)
            if (stage[4 * f + 2 * channel] != 0 || stage[4 * f + 2 * channel + 1] != 0) return f;
        return std::size_t{9600};
    };
    EXPECT_LT(firstHeard(1), firstHeard(0));
    // The left ear must still hear the impulse within the run, just later than the right.
    EXPECT_LT(firstHeard(0), std::size_t{9600});
}

std::u16string Name(std::uint16_t vendor, std::uint16_t product) {
    std::array<std::uint16_t, 64> buffer{};
    std::size_t length = XfiltFormatLinkName(vendor, product, buffer.data(), buffer.size());
    // Only the `length` characters the formatter reports are kept.
    return std::u16string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
}

TEST(XfiltNames, ControlDeviceNamesCarryFourUpperCaseDigitsEach) {
    EXPECT_EQ(Name(0xD47A, 0x7A1B), u"\\DosDevices\\Class#Tonebridge&D47A&7A1B");
    EXPECT_EQ(Name(0x0A5, 0x7), u"\\DosDevices\\Class#Tonebridge&00A5&0007");
    // 38 characters and the terminator.
    std::array<std::uint16_t, 39> exact{};
    EXPECT_EQ(XfiltFormatLinkName(1, 2, exact.data(), exact.size()), 38u);
    // A capacity of 38 leaves no room for the terminator, so the formatter writes nothing and
    // returns 0.
    EXPECT_EQ(XfiltFormatLinkName(1, 2, exact.data(), 38), 0u);
    const std::u16string fixed(reinterpret_cast<const char16_t*>(kXfiltFixedLinkName));
    EXPECT_EQ(fixed, u"\\DosDevices\\Class#Tonebridge&D47A&00");
}

TEST(XfiltNames, HardwareIdsGiveTheirVendorAndProduct) {
    struct Case {
        std::u16string id;
        bool parsed;
        std::uint16_t vendor, product;
    };
    // These cases cover a full ID, lower case, a product one digit short, a non-hex digit, another
    // bus prefix and an empty ID.
    const std::vector<Case> cases = {
        {u"USB\\VID_D47A&PID_7A1B&REV_0100&MI_03", true, 0xD47A, 0x7A1B},
        {u"usb\\vid_d47a&pid_7a1b", true, 0xD47A, 0x7A1B},
        {u"USB\\VID_D47A&PID_7A1", false, 0, 0},
        {u"USB\\VID_D4G7&PID_7A1B", false, 0, 0},
        {u"HID\\VID_D47A&PID_7A1B", false, 0, 0},
        {u"", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::uint16_t vendor = 0, product = 0;
        EXPECT_EQ(XfiltParseHardwareId(reinterpret_cast<const std::uint16_t*>(c.id.data()),
                                       c.id.size(), &vendor, &product) != 0,
                  c.parsed);
        // When parsing fails, vendor and product are expected to stay at 0.
        EXPECT_EQ(vendor, c.vendor);
        EXPECT_EQ(product, c.product);
    }
}

}  // namespace
