/*
 * Checks both integer parsers against a table of accepted and refused texts, then the error kind
 * and message of the throwing form.
 */
#include <gtest/gtest.h>

#include "ui/convert.h"
#include "ui/error.h"

namespace ui {
namespace {

struct Case {
    const wchar_t* text;
    bool ok;
    std::int32_t value;
};

TEST(StrToInt, ConvertsTheFrameworksIntegerForms) {
    // Leading blanks and a sign are accepted but trailing blanks are not; "$" and "0x" both mark
    // hex, and eight hex digits wrap, so 0xFFFFFFFF gives -1.
    const Case cases[] = {
        {L"0", true, 0},
        {L"42", true, 42},
        {L"-17", true, -17},
        {L"+5", true, 5},
        {L"  12", true, 12},
        {L"0x1F", true, 31},
        {L"0XFF", true, 255},
        {L"$10", true, 16},
        {L"2147483647", true, 2147483647},
        {L"-2147483648", true, INT32_MIN},
        {L"0xFFFFFFFF", true, -1},
        {L"", false, 0},
        {L" ", false, 0},
        {L"12 ", false, 0},
        {L"1.5", false, 0},
        {L"abc", false, 0},
        {L"2147483648", false, 0},
        {L"0x", false, 0},
        {L"0x100000000", false, 0},
        {L"--1", false, 0},
    };
    for (const Case& c : cases) {
        // Seeded with 99, so a success that leaves the output unwritten fails the comparison.
        std::int32_t value = 99;
        // Streaming the text names the failing case.
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(StrToInt, RaisesTheConversionErrorWithTheFrameworksText) {
    try {
        StrToInt(L"12a");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::Conversion);
        EXPECT_EQ(e.Message(), L"'12a' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt(L""), Error);
}

}  // namespace
}  // namespace ui
