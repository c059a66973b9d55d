/*
 * Encodes and decodes registry value bytes. Strings become UTF-16 units, low byte first, each
 * closed by a two-byte zero. DWORDs become four little-endian bytes. The As* readers check the
 * type or size and give empty or 0 otherwise.
 */
#include "platform/registry.h"

namespace platform {

namespace {

// Each wchar_t is kept as its low 16 bits; empty text still yields the two terminator bytes.
void AppendUtf16(Bytes& out, const std::wstring& text) {
    for (wchar_t c : text) {
        auto unit = static_cast<std::uint16_t>(c);
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

// A trailing odd byte is dropped: {0x41, 0x00, 0x42} gives L"A".
std::wstring Utf16Units(const Bytes& data) {
    std::wstring text;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

bool IsStringType(std::uint32_t type) {
    return type == regtype::kSz || type == regtype::kExpandSz || type == regtype::kMultiSz;
}

}  // namespace

RegValue RegValue::String(const std::wstring& text, std::uint32_t type) {
    RegValue v;
    v.type = type;
    AppendUtf16(v.data, text);
    return v;
}

RegValue RegValue::MultiString(const std::vector<std::wstring>& items) {
    RegValue v;
    v.type = regtype::kMultiSz;
    for (const auto& item : items)
        AppendUtf16(v.data, item);
    // The empty item adds the closing terminator: {L"a", L"b"} gives the units a,0,b,0,0.
    AppendUtf16(v.data, L"");
    return v;
}

RegValue RegValue::Dword(std::uint32_t value) {
    RegValue v;
    v.type = regtype::kDword;
    for (int i = 0; i < 4; ++i)
        v.data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return v;
}

RegValue RegValue::Binary(const Bytes& bytes) {
    RegValue v;
    v.type = regtype::kBinary;
    v.data = bytes;
    return v;
}

std::wstring RegValue::AsString() const {
    if (!IsStringType(type)) return {};
    std::wstring text = Utf16Units(data);
    // Cuts at the first zero unit, so a multi-string yields only its first item.
    auto end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return text;
}

std::vector<std::wstring> RegValue::AsMultiString() const {
    std::vector<std::wstring> items;
    if (!IsStringType(type)) return items;
    std::wstring text = Utf16Units(data);
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(L'\0', start);
        if (end == std::wstring::npos) end = text.size();
        // An empty item ends the list, as the double terminator does, and nothing after it is
        // read.
        if (end == start) break;
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::uint32_t RegValue::AsDword() const {
    if (data.size() != 4) return 0;
    // The top byte is widened first so the 24-bit shift is done unsigned rather than in int: bytes
    // 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
           (static_cast<std::uint32_t>(data[3]) << 24);
}

}  // namespace platform
