/*
 * Converts a Guid to and from its braced registry text form. Parse checks the length and the
 * hyphen positions first, then reads each field as hex digits at fixed offsets. ToString writes
 * the fields back in the same layout.
 */
#include "platform/guid.h"

#include "platform/text.h"

namespace platform {

namespace {

// Accepts both upper- and lower-case digits; -1 marks any other character so ReadHex can reject
// it.
int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at `at`; false on any other character.
bool ReadHex(std::wstring_view text, std::size_t at, std::size_t digits, std::uint32_t& out) {
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        int v = HexValue(text[at + i]);
        if (v < 0) return false;
        // Each digit shifts in four bits; for example "1A" gives 0x1, then 0x1A (26). Eight digits
        // fill all 32 bits.
        out = (out << 4) | static_cast<std::uint32_t>(v);
    }
    return true;
}

void AppendHex(std::wstring& out, std::uint32_t value, int digits) {
    out += text::Hex(value, digits);
}

}  // namespace

// The exact-length check comes first, so every fixed offset read below stays inside the text.
std::optional<Guid> Guid::Parse(std::wstring_view text) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != L'{' || text[37] != L'}' || text[9] != L'-' ||
        text[14] != L'-' || text[19] != L'-' || text[24] != L'-')
        return std::nullopt;
    Guid g;
    std::uint32_t v = 0;
    if (!ReadHex(text, 1, 8, v)) return std::nullopt;
    g.data1 = v;
    if (!ReadHex(text, 10, 4, v)) return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!ReadHex(text, 15, 4, v)) return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    // Offsets of data4's eight two-digit bytes: two before the hyphen at 24 and six after it.
    static constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!ReadHex(text, kByteAt[i], 2, v)) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

std::wstring Guid::ToString() const {
    std::wstring out = L"{";
    AppendHex(out, data1, 8);
    out.push_back(L'-');
    AppendHex(out, data2, 4);
    out.push_back(L'-');
    AppendHex(out, data3, 4);
    out.push_back(L'-');
    for (std::size_t i = 0; i < 8; ++i) {
        // This hyphen splits data4 into two bytes and six, matching the offsets Parse reads.
        if (i == 2) out.push_back(L'-');
        AppendHex(out, data4[i], 2);
    }
    out.push_back(L'}');
    return out;
}

}  // namespace platform
