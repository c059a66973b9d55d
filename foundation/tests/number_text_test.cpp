// Numbers as the programs write them into traces, captions, profiles and registry names.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/text.h"

namespace {

using platform::text::Decimal;
using platform::text::Hex;

TEST(NumberTextTest, DecimalDigitsAndSign) {
    struct Case {
        std::int64_t value;
        const wchar_t* text;
    };
    // The cases include both 32-bit limits and 4294967295, showing there is no 32-bit wrap, and
    // the 64-bit minimum, whose magnitude has no positive int64.
    const Case cases[] = {
        {0, L"0"},
        {7, L"7"},
        {-7, L"-7"},
        {10, L"10"},
        {-100, L"-100"},
        {2147483647, L"2147483647"},
        {-2147483648LL, L"-2147483648"},
        {4294967295LL, L"4294967295"},
        {std::numeric_limits<std::int64_t>::max(), L"9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), L"-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal(c.value), c.text) << c.value;
}

TEST(NumberTextTest, DecimalAgreesWithTheCLibraryAcrossMagnitudes) {
    // The values 1, 4, 13, 40 and so on reach every digit count. Stopping below max/3 keeps
    // value*3+1 from overflowing.
    for (std::int64_t value = 1; value > 0 && value < std::numeric_limits<std::int64_t>::max() / 3;
         value = value * 3 + 1) {
        EXPECT_EQ(Decimal(value), std::to_wstring(value));
        EXPECT_EQ(Decimal(-value), std::to_wstring(-value));
    }
}

TEST(NumberTextTest, HexPadsToTheDigitsAsked) {
    // Hex pads with zeros up to the digits asked and never cuts, so 0xFFFFFFFF at width 1 gives
    // eight digits. Passing false gives lower case, and the default is upper.
    EXPECT_EQ(Hex(0, 1, false), L"0");
    EXPECT_EQ(Hex(0x1F, 1, false), L"1f");
    EXPECT_EQ(Hex(0x1F, 4), L"001F");
    EXPECT_EQ(Hex(0xFFFFFFFFu, 1), L"FFFFFFFF");
}

}  // namespace
