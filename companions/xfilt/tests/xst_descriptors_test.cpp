// The playback formats learned from configuration descriptors written out by hand from the
// audio class definitions: what each setting offers, what is left alone, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/xfilt/stream/xst_descriptors.h"
#include "companions/xfilt/tests/uac_descriptors.h"

namespace {

using namespace uac;

// Expected values for one parsed alternate setting, compared field by field against an
// XstAltSetting. `understood` is 1 when the stream code takes the setting and 0 when it only
// records it, as for float, ten channels or a compressed format. Version 1 settings carry `rates`
// or a range and a `clock` of 0; version 2 settings carry no rates and name a clock entity
// instead.
struct Setting {
    int interfaceNumber;
    int alternate;
    int endpoint;
    int understood;
    int version;
    int channels;
    int subframe;
    int bits;
    std::vector<std::uint32_t> rates;  // version 1 discrete frequencies
    std::uint32_t rangeLow;            // version 1 continuous range, 0 when none
    std::uint32_t rangeHigh;
    int clock;  // version 2 clock source
};

// One table row. `name` becomes the test's name suffix, so it must be unique and made only of
// letters, digits and underscores. `settings` lists the expected entries in the order of
// `layout.alts`, and it is empty for every row whose result is not XST_PARSED.
struct DescriptorCase {
    std::string name;
    Bytes bytes;
    XstParseResult result;
    std::vector<Setting> settings;
};

// Takes the bytes by value and cuts them to `size`, imitating a read that returned only the first
// bytes of the configuration. A size of 9 leaves just the configuration header.
Bytes Truncate(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The last descriptor claims more bytes than the configuration holds.
Bytes LastRunsPastTheEnd() {
    // Byte size-7 is taken as the length byte of a last descriptor seven bytes long. Writing 9
    // there makes it reach two bytes past the end. The parser must call this malformed, not
    // partial, because the total length in the header does match the buffer.
    Bytes bytes = Version1Device(2, 2, 16, {48000});
    bytes[bytes.size() - 7] = 9;
    return bytes;
}

Bytes ZeroLengthDescriptor() {
    Bytes bytes = Version1Device(2, 2, 16, {48000});
    // Offset 9 follows the nine-byte configuration header. A length of 0 would leave the walk on
    // the same byte forever, so it must be refused.
    bytes[9] = 0;  // the first interface descriptor
    return bytes;
}

// `using namespace v1` makes the unqualified helpers the version 1 forms; version 2 helpers are
// written with `v2::`. Setting tuples read: interface, alternate, endpoint, understood, version,
// channels, subframe bytes, bits, rates, range low, range high, clock. For example, the first row
// expects interface 1, alternate 1, endpoint 0x01, stereo, 2-byte subframes, 16 bits, only 48000
// Hz.
std::vector<DescriptorCase> Cases() {
    using namespace v1;
    // Only alternate settings with a playback endpoint become entries. In the several-settings
    // row, alternate 0 of each interface and all of interface 2, whose endpoint 0x82 is an IN
    // endpoint, are absent, which leaves three entries. In the selector row, the clock reported is
    // 0x11, the selector the terminal names, not the source 0x10 behind it.
    return {
        {"Version1Stereo16Bit48k",
         Version1Device(2, 2, 16, {48000}),
         XST_PARSED,
         {{1, 1, 0x01, 1, 1, 2, 2, 16, {48000}, 0, 0, 0}}},
        {"Version1SevenOne16Bit",
         Version1Device(8, 2, 16, {44100, 48000}),
         XST_PARSED,
         {{1, 1, 0x01, 1, 1, 8, 2, 16, {44100, 48000}, 0, 0, 0}}},
        {"Version1ContinuousRange",
         Configuration({Interface(0, 0, 0, 1), ControlHeader(1), InputTerminal(1, 2),
                        Interface(1, 0, 0, 2), Interface(1, 1, 1, 2), StreamingGeneral(1),
                        FormatTypeOneRange(2, 3, 24, 8000, 96000), Endpoint(0x02, 0x0D, 600),
                        ClassEndpoint()}),
         XST_PARSED,
         {{1, 1, 0x02, 1, 1, 2, 3, 24, {}, 8000, 96000, 0}}},
        {"Version2With24BitAndAClockSource",
         Version2Device(2, 3, 24),
         XST_PARSED,
         {{1, 1, 0x01, 1, 2, 2, 3, 24, {}, 0, 0, 0x10}}},
        {"Version2ClockThroughASelectorIsNoClockSource",
         Configuration({Association(0, 2), Interface(0, 0, 0, 1, 0x20), v2::ControlHeader(),
                        v2::ClockSource(0x10), v2::ClockSelector(0x11, 0x10),
                        v2::InputTerminal(1, 0x11, 2), Interface(1, 0, 0, 2, 0x20),
                        Interface(1, 1, 1, 2, 0x20), v2::StreamingGeneral(1, 1, 2),
                        v2::FormatTypeOne(2, 16), v2::Endpoint(0x01, 0x0D, 200)}),
         XST_PARSED,
         {{1, 1, 0x01, 1, 2, 2, 2, 16, {}, 0, 0, 0x11}}},
        {"SeveralSettingsAndACaptureInterface",
         Configuration({Interface(0, 0, 0, 1),
                        ControlHeader(1),
                        InputTerminal(1, 8),
                        Interface(1, 0, 0, 2),
                        Interface(1, 1, 1, 2),
                        StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {48000}),
                        Endpoint(0x01, 0x09, 196),
                        ClassEndpoint(),
                        Interface(1, 2, 1, 2),
                        StreamingGeneral(1),
                        FormatTypeOne(2, 3, 24, {44100, 48000, 96000}),
                        Endpoint(0x01, 0x09, 582),
                        ClassEndpoint(),
                        Interface(1, 3, 1, 2),
                        StreamingGeneral(1),
                        FormatTypeOne(8, 2, 16, {48000}),
                        Endpoint(0x01, 0x09, 784),
                        ClassEndpoint(),
                        Interface(2, 0, 0, 2),
                        Interface(2, 1, 1, 2),
                        StreamingGeneral(5),
                        FormatTypeOne(1, 2, 16, {48000}),
                        Endpoint(0x82, 0x05, 98),
                        ClassEndpoint()}),
         XST_PARSED,
         {{1, 1, 0x01, 1, 1, 2, 2, 16, {48000}, 0, 0, 0},
          {1, 2, 0x01, 1, 1, 2, 3, 24, {44100, 48000, 96000}, 0, 0, 0},
          {1, 3, 0x01, 1, 1, 8, 2, 16, {48000}, 0, 0, 0}}},
        {"Version1FloatIsLeftAlone",
         Configuration({Interface(0, 0, 0, 1), ControlHeader(1), Interface(1, 0, 0, 2),
                        Interface(1, 1, 1, 2), StreamingGeneral(1, 0x0003),
                        FormatTypeOne(2, 4, 32, {48000}), Endpoint(0x01, 0x09, 392)}),
         XST_PARSED,
         {{1, 1, 0x01, 0, 1, 2, 4, 32, {48000}, 0, 0, 0}}},
        {"Version2FloatIsLeftAlone",
         Version2Device(2, 4, 32, 0x4),
         XST_PARSED,
         {{1, 1, 0x01, 0, 2, 2, 4, 32, {}, 0, 0, 0x10}}},
        {"TenChannelsAreLeftAlone",
         Version1Device(10, 2, 16, {48000}),
         XST_PARSED,
         {{1, 1, 0x01, 0, 1, 10, 2, 16, {48000}, 0, 0, 0}}},
        {"CompressedFormatTypeIsLeftAlone",
         Configuration({Interface(0, 0, 0, 1), ControlHeader(1), Interface(1, 0, 0, 2),
                        Interface(1, 1, 1, 2), StreamingGeneral(1, 0x1001),
                        B({9, 0x24, 0x02, 0x02, 0x80, 0x01, 0x00, 0x06, 0}),
                        Endpoint(0x01, 0x09, 1024)}),
         XST_PARSED,
         {{1, 1, 0x01, 0, 1, 0, 0, 0, {}, 0, 0, 0}}},
        {"NoAudioInterfaceGivesNoSetting",
         Configuration({Interface(0, 0, 1, 0, 0, 0x03), B({9, 0x21, 0x11, 0x01, 0, 1, 0x22, 50, 0}),
                        Endpoint(0x81, 0x03, 16)}),
         XST_PARSED,
         {}},
        {"HeaderOnlyReadIsPartial",
         Truncate(Version1Device(2, 2, 16, {48000}), 9),
         XST_PARTIAL,
         {}},
        {"ShortReadIsPartial", Truncate(Version1Device(2, 2, 16, {48000}), 40), XST_PARTIAL, {}},
        {"LastDescriptorRunsPastTheEnd", LastRunsPastTheEnd(), XST_MALFORMED, {}},
        {"ZeroLengthDescriptor", ZeroLengthDescriptor(), XST_MALFORMED, {}},
        {"OneByteDescriptorAtTheEnd",
         Configuration({Interface(0, 0, 0, 1), B({1})}),
         XST_MALFORMED,
         {}},
        {"TotalLengthBelowTheHeader", B({9, 0x02, 5, 0, 1, 1, 0, 0x80, 50}), XST_MALFORMED, {}},
        {"NotAConfiguration",
         B({18, 0x01, 0x00, 0x02, 0, 0, 0, 64, 0x7A, 0xD4, 0x1B, 0x7A, 0, 1, 1, 2, 3, 1}),
         XST_MALFORMED,
         {}},
        {"ResolutionAboveTheSubframe", Version1Device(2, 2, 24, {48000}), XST_MALFORMED, {}},
        {"FewerEndpointsThanDeclared",
         Configuration({Interface(0, 0, 0, 1), Interface(1, 1, 2, 2), StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {48000}), Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"SameSettingTwice",
         Configuration({Interface(1, 1, 1, 2), StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {48000}), Endpoint(0x01, 0x09, 196),
                        Interface(1, 1, 1, 2), StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {44100}), Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"MoreFrequenciesCountedThanGiven",
         Configuration({Interface(1, 1, 1, 2), StreamingGeneral(1),
                        B({11, 0x24, 0x02, 0x01, 2, 2, 16, 3, 0x80, 0xBB, 0x00}),
                        Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"RangeUpsideDown",
         Configuration({Interface(1, 1, 1, 2), StreamingGeneral(1),
                        FormatTypeOneRange(2, 2, 16, 96000, 8000), Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"TwoPlaybackEndpointsInOneSetting",
         Configuration({Interface(1, 1, 2, 2), StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {48000}), Endpoint(0x01, 0x09, 196),
                        Endpoint(0x02, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"TwoFormatDescriptorsInOneSetting",
         Configuration({Interface(1, 1, 1, 2), StreamingGeneral(1),
                        FormatTypeOne(2, 2, 16, {48000}), FormatTypeOne(8, 2, 16, {48000}),
                        Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"ShortStreamingGeneral",
         Configuration({Interface(1, 1, 1, 2), B({5, 0x24, 0x01, 1, 1}),
                        FormatTypeOne(2, 2, 16, {48000}), Endpoint(0x01, 0x09, 196)}),
         XST_MALFORMED,
         {}},
        {"ShortVersion2Terminal",
         Configuration({Interface(0, 0, 0, 1, 0x20),
                        B({12, 0x24, 0x02, 1, 0x01, 0x01, 0, 0x10, 2, 3, 0, 0})}),
         XST_MALFORMED,
         {}},
        {"SecondConfigurationInside",
         Configuration({Interface(0, 0, 0, 1), B({9, 0x02, 9, 0, 1, 1, 0, 0x80, 50})}),
         XST_MALFORMED,
         {}},
    };
}

// Lets googletest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const DescriptorCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty fixture that only carries the parameter type for TEST_P.
class DescriptorTable : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorTable, GivesTheSettingsTheBytesDescribe) {
    const DescriptorCase& c = GetParam();
    XstLayout layout;
    // The result is asserted first, so a wrong result stops the case before any setting is
    // compared.
    ASSERT_EQ(
        XstParseConfiguration(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()), &layout),
        c.result);
    // Asserted, not expected, so the loop never indexes `alts` past what the parser filled. For
    // partial and malformed rows this also requires altCount to be 0, meaning no half-parsed
    // setting is kept.
    ASSERT_EQ(layout.altCount, c.settings.size());
    for (std::size_t i = 0; i < c.settings.size(); ++i) {
        SCOPED_TRACE(i);
        const Setting& want = c.settings[i];
        const XstAltSetting& got = layout.alts[i];
        EXPECT_EQ(got.interfaceNumber, want.interfaceNumber);
        EXPECT_EQ(got.alternateSetting, want.alternate);
        EXPECT_EQ(got.endpoint, want.endpoint);
        EXPECT_EQ(got.understood, want.understood);
        EXPECT_EQ(got.version, want.version);
        EXPECT_EQ(got.channels, want.channels);
        EXPECT_EQ(got.subframeBytes, want.subframe);
        EXPECT_EQ(got.bitResolution, want.bits);
        // Asserted so the rate loop below stays within the rates the parser stored.
        ASSERT_EQ(got.rateCount, want.rates.size());
        for (std::size_t r = 0; r < want.rates.size(); ++r)
            EXPECT_EQ(got.rates[r], want.rates[r]);
        // The range flag is derived from the expected low bound: 8000..96000 gives 1, and discrete
        // lists give 0. The bounds themselves are checked only when a range is expected.
        EXPECT_EQ(got.rateRange, want.rangeLow != 0 ? 1 : 0);
        if (want.rangeLow != 0) {
            EXPECT_EQ(got.rateLow, want.rangeLow);
            EXPECT_EQ(got.rateHigh, want.rangeHigh);
        }
        // Version 1 rows expect 0 here, since they have no clock entity.
        EXPECT_EQ(got.clockId, want.clock);
    }
}

// The lambda gives each instance its row name, e.g.
// Configurations/DescriptorTable.GivesTheSettingsTheBytesDescribe/ZeroLengthDescriptor.
INSTANTIATE_TEST_SUITE_P(Configurations, DescriptorTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Every prefix from 0 bytes up to one short of the whole version-2 configuration must come back
// partial, never malformed, even when the cut falls inside a descriptor or inside the header.
TEST(DescriptorWalk, EveryTruncationOfAWholeDescriptorIsPartialAndReadsNothingBeyondIt) {
    const Bytes whole = Version2Device(8, 2, 16);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // A copy of exactly `size` bytes: the sanitizers see any read past it.
        std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(size));
        // The layout is not initialised here. The check on altCount below therefore also requires
        // the parser to set it on a partial result.
        XstLayout layout;
        EXPECT_EQ(XstParseConfiguration(part.data(), static_cast<std::uint32_t>(size), &layout),
                  XST_PARTIAL)
            << size;
        EXPECT_EQ(layout.altCount, 0U);
    }
}

// The discrete list 44100, 48000 allows exactly those two rates. 96000 is unlisted and 0 is
// refused.
TEST(DescriptorWalk, FrequenciesASettingAllows) {
    XstLayout layout;
    Bytes bytes = Version1Device(2, 2, 16, {44100, 48000});
    ASSERT_EQ(
        XstParseConfiguration(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &layout),
        XST_PARSED);
    EXPECT_TRUE(XstAltAllowsRate(&layout.alts[0], 44100));
    EXPECT_TRUE(XstAltAllowsRate(&layout.alts[0], 48000));
    EXPECT_FALSE(XstAltAllowsRate(&layout.alts[0], 96000));
    EXPECT_FALSE(XstAltAllowsRate(&layout.alts[0], 0));
    EXPECT_EQ(XstFindAlt(&layout, 1, 0), nullptr);  // zero bandwidth: no playback
    EXPECT_NE(XstFindAlt(&layout, 1, 1), nullptr);
    // Interface 1 holds the playback settings; interface 0 is the control interface and has no
    // playback setting.
    EXPECT_TRUE(XstIsPlaybackInterface(&layout, 1));
    EXPECT_FALSE(XstIsPlaybackInterface(&layout, 0));
}

}  // namespace
