// The packed payloads: what the build's packer writes unpacks to the same bytes, every stream
// that is not one the packer could have written for those bytes is refused, and an install step
// given a corrupt payload fails with its "not written" code and writes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "setup/steps/packed_payload.h"
#include "setup/tests/steps_fixture.h"
#include "tools/paypack/packer.h"

namespace setup::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A linear congruential generator that keeps the top byte of each state. The same seed gives the
// same bytes, so the cases repeat exactly.
Bytes Random(std::size_t size, std::uint32_t seed) {
    Bytes data(size);
    for (std::uint8_t& byte : data) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return data;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The first `size` bytes of this test program: real machine code with its tables.
Bytes OwnProgram(std::size_t size) {
    // Linux's link to the running executable, whose bytes give real program data with realistic
    // repeats.
    std::ifstream in("/proc/self/exe", std::ios::binary);
    Bytes data(size);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    // Trims to what was read, so a shorter file gives fewer than size bytes.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

Bytes Unpacked(const Bytes& packed, bool& ok) {
    // Prefilled with 0xEE so that the tests see Unpack replace the output: equal to the data on
    // success, empty on failure.
    Bytes out{0xEE};
    ok = packed::Unpack(packed, out);
    return out;
}

TEST(PackedPayload, WhatThePackerWritesUnpacksToTheSameBytes) {
    struct Case {
        const char* what;
        Bytes data;
        bool shrinks;
    };
    Bytes pattern;
    // A period of 7 bytes, so after the first period every byte can be copied from 7 back.
    for (int i = 0; i < 20000; ++i)
        pattern.push_back(static_cast<std::uint8_t>(i % 7 * 31));
    // The 1000 repeated bytes lie 70000 bytes back, beyond the 65535-byte reach of a two-byte
    // offset. The packer must therefore write them as literals, and no shrink is expected.
    Bytes far = Random(70000, 3);  // a repeat just beyond the 65535-byte window
    far.insert(far.end(), far.begin(), far.begin() + 1000);
    // The 19-byte case is one literal 'x', then 19 bytes from one back. 19 is the 4-byte minimum
    // plus 15, which fills the token's match nibble and needs a following length byte of 0. In the
    // random case, literal runs exceed 15 + 255, so the literal length needs more than one extra
    // byte.
    const Case cases[] = {
        {"empty", {}, false},
        {"one byte", {0x4D}, false},
        {"four bytes", Text("MZ\x90"), false},
        {"a run of one byte", Bytes(100000, 0xCC), true},
        {"a match of 19 bytes (its nibble 15 and a length byte 0)", Bytes(20, 'x'), false},
        {"a repeating pattern", pattern, true},
        {"random bytes (literal runs past 15 + 255)", Random(50000, 7), false},
        {"random bytes repeated just beyond the window", far, false},
        {"text", Text(std::string(300, ' ') + "the quick brown fox, the quick brown dog"), true},
        {"a real program", OwnProgram(256 * 1024), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes packed = paypack::Pack(c.data);
        // Every packed payload, the empty one included, carries the full header.
        ASSERT_GE(packed.size(), packed::kHeaderSize);
        EXPECT_EQ(packed::OriginalSize(packed), c.data.size());
        bool ok = false;
        EXPECT_EQ(Unpacked(packed, ok), c.data);
        EXPECT_TRUE(ok);
        if (c.shrinks) {
            // Compressible inputs must come out under three quarters of their size.
            EXPECT_LT(packed.size(), c.data.size() * 3 / 4);
        }
    }
}

TEST(PackedPayload, TheChecksumIsZipsCrc32) {
    // 0xCBF43926 is the standard CRC-32 check value of "123456789", and the empty input gives 0.
    EXPECT_EQ(packed::Crc32(Text("123456789")), 0xCBF43926u);
    EXPECT_EQ(packed::Crc32({}), 0u);
}

// A header for `original` (its size and checksum, unless a case changes them) and `stream`.
Bytes Stream(const Bytes& original, const Bytes& stream, std::int64_t sizeChange = 0,
             std::uint32_t crcChange = 0) {
    // The header is the magic VPK1, then the original size as four little-endian bytes, then the
    // CRC-32 likewise: 12 bytes before the stream. sizeChange and crcChange let a case break
    // either field while the stream stays as given.
    Bytes out{'V', 'P', 'K', '1'};
    const auto size =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(original.size()) + sizeChange);
    const std::uint32_t crc = packed::Crc32(original) ^ crcChange;
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(size >> shift));
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(crc >> shift));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

TEST(PackedPayload, HostileStreamsAreRefused) {
    const Bytes abcd = Text("abcdabcd");
    // The well-formed stream of "abcdabcd": 4 literals, then 4 bytes from 4 back.
    const Bytes good{0x40, 'a', 'b', 'c', 'd', 4, 0};
    bool ok = false;
    ASSERT_EQ(Unpacked(Stream(abcd, good), ok), abcd);
    ASSERT_TRUE(ok);
    struct Case {
        const char* what;
        Bytes packed;
    };
    // Each case breaks one rule. They cover the header, size and checksum, a cut stream, lengths
    // that overrun, references before the start or at offset zero, trailing bytes, and a closing
    // sequence that ends in a match.
    const Case cases[] = {
        {"no header", {}},
        {"a header cut short",
         [&] {
             Bytes b = Stream(abcd, good);
             // One byte short of the 12-byte header.
             b.resize(11);
             return b;
         }()},
        {"another magic",
         [&] {
             Bytes b = Stream(abcd, good);
             b[3] = '2';
             return b;
         }()},
        {"a size one larger", Stream(abcd, good, +1)},
        {"a size one smaller", Stream(abcd, good, -1)},
        {"a size far beyond what the stream holds", Stream(abcd, good, 256 * 7)},
        {"a size beyond the largest payload", Stream(abcd, good, 0x7FFFFFFF)},
        {"a wrong checksum", Stream(abcd, good, 0, 1)},
        {"the stream cut after the token", Stream(abcd, {0x40})},
        {"the stream cut inside the literals", Stream(abcd, {0x40, 'a', 'b'})},
        {"the stream cut inside the offset", Stream(abcd, {0x40, 'a', 'b', 'c', 'd', 4})},
        {"more literals than the size", Stream(Text("abc"), {0x40, 'a', 'b', 'c', 'd'})},
        {"a literal length byte missing", Stream(abcd, {0xF0})},
        {"a match length byte missing", Stream(abcd, {0x4F, 'a', 'b', 'c', 'd', 4, 0})},
        {"a match longer than the rest", Stream(abcd, {0x41, 'a', 'b', 'c', 'd', 4, 0})},
        {"a back-reference before the start", Stream(abcd, {0x40, 'a', 'b', 'c', 'd', 5, 0})},
        {"a far back-reference before the start",
         Stream(abcd, {0x40, 'a', 'b', 'c', 'd', 0xFF, 0xFF})},
        {"offset zero", Stream(abcd, {0x40, 'a', 'b', 'c', 'd', 0, 0})},
        {"bytes after the end", Stream(abcd, {0x40, 'a', 'b', 'c', 'd', 4, 0, 0x00})},
        {"a match length in the closing sequence",
         Stream(abcd, {0x81, 'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd'})},
        {"a length that runs on in 255s", Stream(Bytes(600, 'a'),
                                                 [] {
                                                     // Token 0x1F gives one literal, a match nibble of 15
                                                     // and offset 1. After that come 70000 length bytes
                                                     // of 255 that never end the length, far beyond 600
                                                     // bytes, so the decoder must stop rather than sum
                                                     // them.
                                                     Bytes b{0x1F, 'a', 1, 0};
                                                     b.resize(4 + 70000, 255);
                                                     return b;
                                                 }())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes out = Unpacked(c.packed, ok);
        EXPECT_FALSE(ok);
        // Nothing from a refused stream is kept, not even the 0xEE fill.
        EXPECT_TRUE(out.empty());
    }
}

// A changed stream is refused unless it still gives exactly the original bytes (another
// offset into a run of zeros copies the same zeros).
TEST(PackedPayload, EveryCutIsRefusedAndNoFlippedBitGivesOtherBytes) {
    const Bytes original = OwnProgram(2048);
    const Bytes packed = paypack::Pack(original);
    bool ok = false;
    // Every prefix shorter than the whole payload, the empty one included, must be refused.
    for (std::size_t length = 0; length < packed.size(); ++length) {
        (void)Unpacked(Bytes(packed.begin(), packed.begin() + static_cast<long>(length)), ok);
        EXPECT_FALSE(ok) << "cut at " << length;
    }
    int refused = 0;
    for (std::size_t at = 0; at < packed.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = packed;
            flipped[at] ^= static_cast<std::uint8_t>(1 << bit);
            const Bytes out = Unpacked(flipped, ok);
            // An accepted flip is allowed only when it yields the original, such as a changed
            // offset inside a run of zeros.
            if (ok) {
                EXPECT_EQ(out, original) << "bit " << bit << " of byte " << at;
            } else {
                ++refused;
            }
        }
    }
    // More than nine in ten of all single-bit flips must be refused outright.
    EXPECT_GT(refused, static_cast<int>(packed.size()) * 8 * 9 / 10);
}

// A packed payload whose checksum no longer matches its bytes.
Bytes Corrupt(const std::string& text) {
    Bytes packed = Packed(text);
    // Byte 8 is the low byte of the checksum (header bytes 8 to 11), so this flip keeps the stream
    // intact but fails the check.
    packed[8] ^= 0x01;
    return packed;
}

TEST(PackedPayload, AStepGivenACorruptPayloadFailsAsNotWrittenAndWritesNothing) {
    struct Case {
        const char* what;
        std::uint32_t number;
        const wchar_t* type;
        // Pointer to the step under test, called on the rig's steps.
        std::uint32_t (InstallSteps::*step)();
        // The step's own code for an unwritten payload, different for each step.
        std::uint32_t code;
        const wchar_t* file;  // as the 64-bit system sees it
    };
    const Case cases[] = {
        {"driver", 103, L"DRIVER", &InstallSteps::Install_FilterDriver, 0x80000103u,
         L"C:\\Windows\\System32\\drivers\\Xfilt.sys"},
        {"service", 106, L"Service", &InstallSteps::Install_Service, 0x80000202u,
         L"C:\\Windows\\System32\\Soundwarden.exe"},
        {"panel", 107, L"APP", &InstallSteps::Install_Application, 0x80000302u,
         L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanel.exe"},
        {"uninstaller", 108, L"UNINSTALL", &InstallSteps::Install_Uninstaller, 0x80000402u,
         L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanelUninstall.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        rig.machine.resources().Add(c.number, c.type, Corrupt("MZ, a payload"));
        rig.NativeFiles([&] {
            // The install folder exists, so the failure can come only from the payload.
            rig.machine.files().MakeFolders(L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio");
        });
        EXPECT_EQ((rig.steps.*c.step)(), c.code);
        bool written = true;
        // Checked through the native file view, where the 64-bit paths in the cases apply.
        rig.NativeFiles([&] { written = rig.machine.files().Exists(c.file); });
        EXPECT_FALSE(written);
    }
}

}  // namespace
}  // namespace setup::testing
