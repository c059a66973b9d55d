/*
 * Converts text to integers in two ways and splits text at commas. StrictInt accepts a whole
 * decimal or hexadecimal number or nothing at all. LenientInt reads a leading number and ignores
 * what follows. SplitCommas keeps every piece, empty ones included.
 */
#include "tools/datakit/numbers.h"

#include <climits>

namespace datakit {

std::optional<int> StrictInt(std::wstring_view text) {
    std::size_t i = 0;
    bool negative = false;
    // One sign may come before a hex prefix, so "-0x10" is read as hex.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    int base = 10;
    // Both "0x"/"0X" and "$" select base 16. A prefix with no digits after it, empty text and a
    // lone sign all fail at the next check.
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == L'$') {
        base = 16;
        ++i;
    }
    if (i >= text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        wchar_t c = text[i];
        int digit;
        if (c >= L'0' && c <= L'9') {
            digit = c - L'0';
        } else if (base == 16 && c >= L'a' && c <= L'f') {
            digit = c - L'a' + 10;
        } else if (base == 16 && c >= L'A' && c <= L'F') {
            digit = c - L'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        // Checking after each digit keeps the running value bounded, so a long digit string fails
        // instead of overflowing long long.
        if (value > static_cast<long long>(UINT_MAX)) return std::nullopt;
    }
    // A negative decimal may be one larger in magnitude: "-2147483648" passes, while "2147483648"
    // fails.
    if (base == 10 && value > (negative ? -static_cast<long long>(INT_MIN) : INT_MAX)) {
        return std::nullopt;
    }
    // Hexadecimal text names a bit pattern, as colour values do.
    long long result = negative ? -value : value;
    // Hex up to 0xFFFFFFFF passes and keeps its bits, so "0xFFFFFFFF" gives -1.
    return static_cast<int>(static_cast<unsigned int>(result));
}

int LenientInt(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    // Reading stops at the first non-digit, so "12px" gives 12 and text without leading digits
    // gives 0.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > INT_MAX) break;
    }
    return static_cast<int>(negative ? -value : value);
}

std::vector<std::wstring> SplitCommas(std::wstring_view text) {
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    while (true) {
        // n commas make n+1 pieces: "a,,b" gives "a", "" and "b", and empty text gives one empty
        // piece.
        std::size_t comma = text.find(L',', start);
        if (comma == std::wstring_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace datakit
