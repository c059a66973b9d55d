// The readers behind the data checks: comma split, INI answers, skin values.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "panel/geometry/speaker_math.h"
#include "tests/data/data_fixture.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"
#include "tools/datakit/skin_reader.h"

namespace datakit {
namespace {

namespace fs = std::filesystem;

// An empty piece between or after commas is kept and spaces inside a piece stay, so "a,,b ," gives
// four pieces; even an empty string yields one empty piece, never none.
TEST(SplitCommas, KeepsEmptyPiecesAndSpaces) {
    EXPECT_EQ(SplitCommas(L"a,,b ,"), (std::vector<std::wstring>{L"a", L"", L"b ", L""}));
    EXPECT_EQ(SplitCommas(L""), (std::vector<std::wstring>{L""}));
}

TEST(IniDocument, AnswersLikeTheProfileFunctions) {
    // The comment line is skipped, section and key names match in any case, blanks around a value
    // go while the space inside its quotes stays, and of two keys differing only in case the first
    // one answers.
    IniDocument ini(L"; note\r\n[Main]\r\n  Key = \"padded \" \r\nkey=second\r\n[EQ]\r\nA=1\r\n");
    EXPECT_EQ(ini.Get(L"main", L"KEY"), L"padded ");
    EXPECT_EQ(ini.Get(L"EQ", L"A"), L"1");
    // A missing key reads as an empty string rather than failing.
    EXPECT_EQ(ini.Get(L"EQ", L"B"), L"");
    EXPECT_FALSE(ini.Has(L"Other", L"A"));
}

// A profile file in the scratch folder, read back as the data checks read it.
std::optional<ProfileText> ReadBack(const std::string& name, const std::string& bytes) {
    // Every call writes into the one shared datakit folder, so each test passes its own file name.
    const fs::path path = datatest::ScratchRoot() / "datakit" / name;
    fs::create_directories(path.parent_path());
    datatest::WriteFile(path, bytes);
    return ReadProfileText(path);
}

TEST(ReadProfileText, DecodesSingleByteFilesInTheAnsiCodePage) {
    // Bytes above 0x7F with no mark make the file single-byte text in the code page; the expected
    // characters are what each byte must come back as.
    auto text = ReadBack("ansi.ini", "[S]\r\nEuro=\x80 \x9C\xE4\r\nC1=\x81\x9D\r\n");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->encoding, TextEncoding::Ansi);
    IniDocument ini(text->text);
    EXPECT_EQ(ini.Get(L"S", L"Euro"), L"\u20AC \u0153\u00E4");
    EXPECT_EQ(ini.Get(L"S", L"C1"), L"\u0081\u009D");
}

TEST(ReadProfileText, AUtf8MarkIsTextAndHidesTheFirstHeader) {
    // The UTF-8 mark stays as text in front of the first line, so "[S]" no longer starts that line
    // and is not read as a header: S and its key are lost, only T is read.
    auto text = ReadBack("utf8.ini", "\xEF\xBB\xBF[S]\r\nK=v\r\n[T]\r\nK=w\r\n");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->encoding, TextEncoding::Utf8Bom);
    EXPECT_FALSE(IsPortableProfileEncoding(text->encoding));
    IniDocument ini(text->text);
    EXPECT_FALSE(ini.Has(L"S", L"K"));
    EXPECT_EQ(ini.Get(L"T", L"K"), L"w");
    EXPECT_EQ(ini.Sections(), std::vector<std::wstring>{L"T"});
}

TEST(ReadProfileText, Utf16LittleEndianWithItsMark) {
    // The length is given because the bytes hold NULs that would end a plain C string; after the
    // mark each character takes two bytes, low first, so the last pair is 0x4E2D, the expected
    // character.
    auto text = ReadBack("utf16.ini", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\x2D\x4E", 18));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->encoding, TextEncoding::Utf16Le);
    EXPECT_EQ(IniDocument(text->text).Get(L"s", L"k"), L"\u4E2D");
}

TEST(IniDocument, SingleQuotesAreRemovedLikeDoubleQuotes) {
    // Quotes are removed only as a matching pair around the value; a value opened with ' and
    // closed with " keeps both.
    IniDocument ini(L"[S]\r\nA='single'\r\nB=\"double\"\r\nC='mixed\"\r\n");
    EXPECT_EQ(ini.Get(L"S", L"A"), L"single");
    EXPECT_EQ(ini.Get(L"S", L"B"), L"double");
    EXPECT_EQ(ini.Get(L"S", L"C"), L"'mixed\"");
}

TEST(IniDocument, SectionAndKeyArgumentsAreTrimmedOfSpacesOnly) {
    IniDocument ini(L"[S]\r\nK=v\r\n");
    // Spaces around the section and key arguments are ignored, but a tab is not, so "\tS" names no
    // section.
    EXPECT_EQ(ini.Get(L" S ", L" K "), L"v");
    EXPECT_FALSE(ini.Has(L"\tS", L"K"));
}

TEST(PictureValue, LeavesOutMissingPieces) {
    // The empty fourth piece leaves hasWidth false rather than giving a zero width, and the pieces
    // after it still land in their own fields.
    const panel::geometry::PictureRecord p = ParsePicture(L"knob.png,10,20,,100");
    EXPECT_EQ(p.file, L"knob.png");
    EXPECT_EQ(p.left, 10);
    EXPECT_EQ(p.top, 20);
    EXPECT_FALSE(p.hasWidth);
    EXPECT_EQ(p.height, 100);
    EXPECT_EQ(p.page, panel::geometry::kPageAll);  // the section's page: the value names none
}

TEST(DefaultSpeakerLayout, MatchesTheStageRule) {
    // Centre (200, 200), radius 100: h = 50 and r = 80.
    const auto layout = panel::geometry::DefaultLayout(200, 200, 100);
    ASSERT_EQ(layout.size(), 8u);
    auto is = [](ui::Point p, int l, int t) { return p.x == l && p.y == t; };
    // The diagonal values fit 80/√2 ≈ 56.57 on each axis with the fraction dropped: 200 − 56.57 =
    // 143.43 gives 143 and 200 + 56.57 = 256.57 gives 256.
    EXPECT_TRUE(is(layout[0], 143, 143));  // L
    EXPECT_TRUE(is(layout[1], 256, 143));  // R
    // C, LS and RS lie r = 80 from the centre on one axis; SUB lies h = 50 above it.
    EXPECT_TRUE(is(layout[2], 200, 120));  // C
    EXPECT_TRUE(is(layout[3], 200, 150));  // SUB
    EXPECT_TRUE(is(layout[4], 120, 200));  // LS
    EXPECT_TRUE(is(layout[5], 280, 200));  // RS
    EXPECT_TRUE(is(layout[6], 143, 256));  // LB
    EXPECT_TRUE(is(layout[7], 256, 256));  // RB
}

}  // namespace
}  // namespace datakit
