// The readers behind the data checks: number conversions, comma split, INI answers.
#include <gtest/gtest.h>

#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/skin_reader.h"

namespace datakit {
namespace {

TEST(StrictInt, AcceptsDecimalAndPrefixedHexadecimal) {
    EXPECT_EQ(StrictInt(L"120"), 120);
    EXPECT_EQ(StrictInt(L"-7"), -7);
    EXPECT_EQ(StrictInt(L"0x00FFFFFF"), 0x00FFFFFF);
    EXPECT_EQ(StrictInt(L"$1F"), 0x1F);
    EXPECT_EQ(StrictInt(L"0xFFFFFFFF"), -1);
}

TEST(StrictInt, RefusesEverythingElse) {
    EXPECT_FALSE(StrictInt(L""));
    EXPECT_FALSE(StrictInt(L" 1"));
    EXPECT_FALSE(StrictInt(L"12a"));
    EXPECT_FALSE(StrictInt(L"2 kHz"));
    EXPECT_FALSE(StrictInt(L"0x"));
    EXPECT_FALSE(StrictInt(L"99999999999"));
}

TEST(LenientInt, TakesTheLeadingNumberOrZero) {
    EXPECT_EQ(LenientInt(L"  42px"), 42);
    EXPECT_EQ(LenientInt(L"-3"), -3);
    EXPECT_EQ(LenientInt(L"abc"), 0);
}

TEST(SplitCommas, KeepsEmptyPiecesAndSpaces) {
    EXPECT_EQ(SplitCommas(L"a,,b ,"), (std::vector<std::wstring>{L"a", L"", L"b ", L""}));
    EXPECT_EQ(SplitCommas(L""), (std::vector<std::wstring>{L""}));
}

TEST(IniDocument, AnswersLikeTheProfileFunctions) {
    IniDocument ini(L"; note\r\n[Main]\r\n  Key = \"padded \" \r\nkey=second\r\n[EQ]\r\nA=1\r\n");
    EXPECT_EQ(ini.Get(L"main", L"KEY"), L"padded ");
    EXPECT_EQ(ini.Get(L"EQ", L"A"), L"1");
    EXPECT_EQ(ini.Get(L"EQ", L"B"), L"");
    EXPECT_FALSE(ini.Has(L"Other", L"A"));
}

TEST(PictureValue, LeavesOutMissingPieces) {
    PictureValue p = ParsePicture(L"knob.png,10,20,,100");
    EXPECT_EQ(p.file, L"knob.png");
    EXPECT_EQ(p.left, 10);
    EXPECT_EQ(p.top, 20);
    EXPECT_FALSE(p.width.has_value());
    EXPECT_EQ(p.height, 100);
    EXPECT_FALSE(p.page.has_value());
}

TEST(DefaultSpeakerLayout, MatchesTheStageRule) {
    // Centre (200, 200), radius 100: h = 50 and r = 80.
    std::vector<Point> layout = DefaultSpeakerLayout(200, 200, 100);
    ASSERT_EQ(layout.size(), 8u);
    auto is = [](Point p, int l, int t) { return p.left == l && p.top == t; };
    EXPECT_TRUE(is(layout[0], 143, 143));  // L
    EXPECT_TRUE(is(layout[1], 256, 143));  // R
    EXPECT_TRUE(is(layout[2], 200, 120));  // C
    EXPECT_TRUE(is(layout[3], 200, 150));  // SUB
    EXPECT_TRUE(is(layout[4], 120, 200));  // LS
    EXPECT_TRUE(is(layout[5], 280, 200));  // RS
    EXPECT_TRUE(is(layout[6], 143, 256));  // LB
    EXPECT_TRUE(is(layout[7], 256, 256));  // RB
}

}  // namespace
}  // namespace datakit
