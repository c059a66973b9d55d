/*
 * Converts text between UTF-8, UTF-16, code page 1252 and UTF-16LE bytes, folds case for ASCII and
 * Latin-1, and formats decimal and hexadecimal numbers. Bad input never stops a conversion:
 * ill-formed UTF-8 and unpaired surrogates become U+FFFD, and characters that cannot be mapped
 * become '?' when encoding to ANSI. Upper, EqualsNoCase, EndsWithNoCase and LessNoCase are all
 * built on UpperChar, so they agree on which units are equal.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of code page 1252. Windows maps the five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) to the C1 controls of the same value and back, so they survive a round
// trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Example: U+00E9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16(std::wstring& out, char32_t cp) {
    // Example: U+1F600 minus 0x10000 is 0xF600, which gives 0xD83D (0xD800 + 0x3D) and 0xDE00
    // (0xDC00 + 0x200). Code points below 0x10000, lone surrogates included, go out as a single
    // unit.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

}  // namespace

std::string ToUtf8(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // The cast keeps one 16-bit unit, even where wchar_t is 32 bits wide.
        char32_t c = static_cast<char16_t>(wide[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
            char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate left unpaired, such as a high one at the end or a lone low one, becomes
        // U+FFFD.
        if (c >= 0xD800 && c < 0xE000) c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring FromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // A continuation byte or a lead from 0xF8 upward gives -1, which marks an invalid lead.
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        // The whole sequence must fit before the end of the input.
        bool ok = extra >= 0 && i + extra < utf8.size();
        // The mask drops the lead's marker bits: 0x1F for 1 extra byte, 0x0F for 2 and 0x07 for 3.
        char32_t cp = extra <= 0 ? lead : (lead & (0x3F >> extra));
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(utf8[i + k]);
            ok = (cont & 0xC0) == 0x80;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(static_cast<wchar_t>(kReplacement));
            // Only the bad lead byte is consumed, so the next byte is checked as a new lead.
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += extra + 1;
    }
    return out;
}

std::wstring FromAnsi(const Bytes& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (auto b : bytes) {
        // Only 0x80..0x9F need the table. Every other byte equals its code point.
        if (b >= 0x80 && b < 0xA0) {
            out.push_back(static_cast<wchar_t>(kCp1252High[b - 0x80]));
        } else {
            out.push_back(static_cast<wchar_t>(b));
        }
    }
    return out;
}

Bytes ToAnsi(std::wstring_view wide) {
    Bytes out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        auto c = static_cast<char16_t>(wc);
        // ASCII and 0xA0..0xFF map straight back. Any other unit is looked up in the table and
        // stays '?' if it is not found.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            out.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        std::uint8_t mapped = '?';
        for (std::size_t k = 0; k < kCp1252High.size(); ++k)
            if (kCp1252High[k] == c) mapped = static_cast<std::uint8_t>(0x80 + k);
        out.push_back(mapped);
    }
    return out;
}

std::wstring FromUtf16Le(const std::uint8_t* data, std::size_t size) {
    std::wstring out;
    out.reserve(size / 2);
    // A trailing odd byte is dropped. For example, 41 00 gives L'A'.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return out;
}

Bytes ToUtf16Le(std::wstring_view wide) {
    Bytes out;
    out.reserve(wide.size() * 2);
    for (wchar_t wc : wide) {
        auto c = static_cast<std::uint16_t>(wc);
        // The low byte is written first, which makes the output little-endian.
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

wchar_t UpperChar(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
    // Latin-1 lower-case letters except the sharp s and y with diaeresis.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
    if (c == 0xFF) return static_cast<wchar_t>(0x178);
    return c;
}

std::wstring Upper(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out)
        c = UpperChar(c);
    return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    // Comparison is unit by unit, so strings of different lengths never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view tail) {
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

bool LessNoCase(std::wstring_view a, std::wstring_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<std::uint16_t>(UpperChar(a[i]));
        auto y = static_cast<std::uint16_t>(UpperChar(b[i]));
        if (x != y) return x < y;
    }
    // When one string is a prefix of the other, the shorter sorts first.
    return a.size() < b.size();
}

std::wstring Decimal(std::int64_t value) {
    // Digits of the magnitude as unsigned, so that the most negative value has one too.
    std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    // 21 slots hold the 19 digits of the largest magnitude plus a sign.
    wchar_t digits[21];
    wchar_t* first = digits + 21;
    // The do-while gives "0" for zero.
    do {
        *--first = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = L'-';
    return std::wstring(first, digits + 21);
}

std::wstring Hex(std::uint32_t value, int minDigits, bool upper) {
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring text;
    // Example: Hex(0x1A, 4) gives "001A", and Hex(0x12345, 2) gives all five digits. Hex(0, 0)
    // gives an empty string.
    for (; value != 0 || minDigits > 0; value >>= 4, --minDigits)
        text.insert(text.begin(), digits[value & 0xF]);
    return text;
}

}  // namespace platform::text
