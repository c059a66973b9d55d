// Byte-order-mark detection and decoding of a whole INI file into trimmed lines, as the INI
// document store reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// Encoding codes of the store: what the byte-order mark said.
enum class IniEncoding : int {
    SingleByte = 0,
    Utf8 = 1,
    Utf16Le = 2,
    Utf16Be = 3,
    Utf32Le = 4,
    Utf32Be = 5,
};

struct ByteOrderMark {
    IniEncoding encoding = IniEncoding::SingleByte;
    std::size_t length = 0;  // bytes of the mark, dropped before decoding
};

ByteOrderMark DetectByteOrderMark(const std::uint8_t* data, std::size_t size);

// The text of `data` (the mark already dropped) in `encoding`; nullopt when it cannot be
// decoded (bad UTF-8, a unit above U+FFFF, a UTF-32 length not a multiple of 4, a cut-off
// UTF-8 sequence, an odd UTF-16 length).
std::optional<std::wstring> DecodeIniText(IniEncoding encoding, const std::uint8_t* data,
                                          std::size_t size);

// Splits at line feeds, drops empty pieces, trims spaces and then carriage returns from both
// ends of each piece; the trimmed piece is kept even when it became empty.
std::vector<std::wstring> SplitIniLines(const std::wstring& text);

// Removes leading and trailing `c` from `s`.
std::wstring TrimChar(const std::wstring& s, wchar_t c);

}  // namespace foundation
