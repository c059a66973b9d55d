/*
 * Tests comma splitting and text-to-integer conversion. SplitList appends pieces to a list and
 * returns its new size. SplitCommaText replaces the list and cuts each piece to 127 characters.
 * LenientToInt reads as much of a decimal number as it can and clamps it, while StrictToInt
 * accepts whole numbers only, including hex, and returns nullopt otherwise.
 */
#include <gtest/gtest.h>

#include "foundation/int_conversion.h"
#include "foundation/split_text.h"

namespace foundation {
namespace {

using Pieces = std::vector<std::wstring>;

TEST(SplitTest, SplitListKeepsEmptyPiecesAndAppends) {
    struct Case {
        std::wstring text;
        Pieces pieces;
    };
    // Empty text still gives one empty piece, and spaces and quotation marks stay inside pieces.
    const Case cases[] = {
        {L"a,b,c", {L"a", L"b", L"c"}},
        {L",a", {L"", L"a"}},
        {L"a,,b", {L"a", L"", L"b"}},
        {L"a,", {L"a", L""}},
        {L"", {L""}},
        {L"\"a,b\"", {L"\"a", L"b\""}},  // quotation marks mean nothing
        {L" a , b ", {L" a ", L" b "}},
    };
    for (const Case& c : cases) {
        Pieces list = {L"kept"};
        // The count includes "kept", which stays first, so the pieces are appended after it.
        EXPECT_EQ(SplitList(c.text, list), c.pieces.size() + 1);
        Pieces expected = {L"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected);
    }
}

TEST(SplitTest, SplitCommaTextIsStrictAndCutsLongPieces) {
    Pieces pieces = {L"old"};
    // "old" is replaced, and the space in " 255" is kept.
    EXPECT_EQ(SplitCommaText(L"Text, 255,,Arial", pieces), 4u);
    EXPECT_EQ(pieces, (Pieces{L"Text", L" 255", L"", L"Arial"}));
    EXPECT_EQ(SplitCommaText(L"", pieces), 1u);
    std::wstring longPiece(300, L'x');
    // The 300-character piece is cut to 127 characters, and the piece after it is unaffected.
    EXPECT_EQ(SplitCommaText(longPiece + L",y", pieces), 2u);
    EXPECT_EQ(pieces[0].size(), 127u);
    EXPECT_EQ(pieces[1], L"y");
}

TEST(ConversionTest, LenientAndStrict) {
    struct Case {
        std::wstring text;
        std::int32_t lenient;
        std::optional<std::int32_t> strict;
    };
    // The lenient form skips leading spaces and tabs, reads decimal digits up to the first other
    // character, clamps to the int32 range and knows no hex, so "0x1F" reads as 0. The strict form
    // allows leading spaces but no tab or trailing text. It takes 0x, 0X or $ hex with an optional
    // sign, wraps hex up to 32 bits (0xFFFFFFFF gives -1) and refuses decimal out of range.
    const Case cases[] = {
        {L"42", 42, 42},
        {L"-7", -7, -7},
        {L"+7", 7, 7},
        {L"  12", 12, 12},
        {L"\t12", 12, std::nullopt},
        {L"12 ", 12, std::nullopt},
        {L"12abc", 12, std::nullopt},
        {L"abc", 0, std::nullopt},
        {L"", 0, std::nullopt},
        {L"-", 0, std::nullopt},
        {L"0x1F", 0, 31},
        {L"0X00FF00", 0, 0xFF00},
        {L"0xFFFFFFFF", 0, -1},
        {L"0x", 0, std::nullopt},
        {L"$1f", 0, 31},
        {L"-$10", 0, -16},
        {L"$", 0, std::nullopt},
        {L"0x1G", 0, std::nullopt},
        {L"2147483647", 2147483647, 2147483647},
        {L"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {L"2147483648", 2147483647, std::nullopt},
        {L"99999999999", 2147483647, std::nullopt},
        {L"-99999999999", -2147483647 - 1, std::nullopt},
        {L"0x100000000", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The wide text is narrowed character by character for the failure message, which suits
        // these ASCII cases.
        std::string label(c.text.begin(), c.text.end());
        EXPECT_EQ(LenientToInt(c.text), c.lenient) << label;
        EXPECT_EQ(StrictToInt(c.text), c.strict) << label;
    }
}

}  // namespace
}  // namespace foundation
