/*
 * Converts text to 32-bit integers in two ways. LenientToInt reads as much of a leading decimal
 * number as it can and clamps it to the range. StrictToInt accepts only a complete, well-formed
 * decimal or hexadecimal number and reports failure for anything else. Both share DigitValue,
 * which refuses any digit that is not below the base.
 */
#include "foundation/int_conversion.h"

#include <limits>

namespace foundation {

namespace {

bool IsWhiteSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

int DigitValue(wchar_t c, int base) {
    int v = (c >= L'0' && c <= L'9')   ? c - L'0'
            : (c >= L'a' && c <= L'f') ? c - L'a' + 10
            : (c >= L'A' && c <= L'F') ? c - L'A' + 10
                                       : -1;
    // With base 10, the letters a to f are refused as well.
    return v < base ? v : -1;
}

}  // namespace

std::int32_t LenientToInt(const std::wstring& text) {
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; at < text.size() && DigitValue(text[at], 10) >= 0; ++at) {
        value = value * 10 + DigitValue(text[at], 10);
        // The value is capped at 2^31 while it is built, so it cannot overflow and -2147483648
        // stays reachable.
        if (value > kLimit) value = kLimit;
    }
    if (negative) value = -value;
    // "-99999999999" gives -2147483648, "2147483648" gives 2147483647, and "abc" gives 0.
    if (value > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> StrictToInt(const std::wstring& text) {
    std::size_t at = 0;
    // Only spaces are skipped here, whereas the lenient conversion skips every kind of white
    // space.
    while (at < text.size() && text[at] == L' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
    int base = 10;
    if (at < text.size() && text[at] == L'$') {
        base = 16;
        ++at;
    } else if (at + 1 < text.size() && text[at] == L'0' &&
               (text[at + 1] == L'x' || text[at + 1] == L'X')) {
        base = 16;
        at += 2;
    }
    // Text with no digits left, such as "", "-", "$" or "0x", fails.
    if (at == text.size()) return std::nullopt;
    std::uint64_t value = 0;
    // Every remaining character must be a digit, so trailing spaces are refused too.
    for (; at < text.size(); ++at) {
        int digit = DigitValue(text[at], base);
        if (digit < 0) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // The check runs after each digit, so the value never goes above 0xFFFFFFFF before being
        // multiplied, and the 64-bit product cannot overflow.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    std::int64_t signedValue;
    if (base == 16) {
        // Hexadecimal takes the 32 bits as a signed value, so 0xFFFFFFFF gives -1.
        signedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    } else {
        signedValue = static_cast<std::int64_t>(value);
        // A negative decimal may go one step further: "-2147483648" is accepted, while
        // "2147483648" is refused.
        if (signedValue >
            std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0))
            return std::nullopt;
    }
    if (negative) signedValue = -signedValue;
    return static_cast<std::int32_t>(signedValue);
}

}  // namespace foundation
