/*
 * Finds a file's encoding from its byte-order mark and decodes the bytes into text. The text is
 * then split into trimmed lines. DetectByteOrderMark gives the encoding and the mark's length, and
 * the caller drops those bytes before it passes the rest to DecodeIniText, which picks the
 * matching decoder. All decoders produce one wchar_t per character and refuse anything above
 * U+FFFF.
 */
#include "foundation/ini_text.h"

namespace foundation {

namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size,
                std::initializer_list<std::uint8_t> mark) {
    // A mark longer than the data never matches.
    if (size < mark.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : mark)
        if (data[i++] != b) return false;
    return true;
}

// Sequence length announced by a UTF-8 lead byte; 0 for a byte that cannot lead.
std::size_t Utf8Length(std::uint8_t lead) {
    if (lead <= 0x7F) return 1;
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // 5- and 6-byte leads are accepted here. Any value they give above 0xFFFF is refused later by
    // DecodeUtf8.
    if (lead >= 0xF8 && lead <= 0xFB) return 5;
    if (lead >= 0xFC && lead <= 0xFD) return 6;
    return 0;
}

// Payload bits of a lead byte for a sequence of `length` bytes.
std::uint32_t LeadPayload(std::uint8_t lead, std::size_t length) {
    static constexpr std::uint8_t kMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    return lead & kMask[length];
}

// Decodes one sequence at `at`; false on a bad lead or continuation byte or a cut sequence.
bool DecodeUtf8Char(const std::uint8_t* data, std::size_t size, std::size_t& at,
                    std::uint32_t& value) {
    std::size_t length = Utf8Length(data[at]);
    // `size - at` is the number of bytes left, and the callers keep `at` below `size`, so a
    // sequence cut off at the end is refused here.
    if (length == 0 || length > size - at) return false;
    value = LeadPayload(data[at], length);
    for (std::size_t i = 1; i < length; ++i) {
        std::uint8_t b = data[at + i];
        if ((b & 0xC0) != 0x80) return false;
        // For E2 82 AC, the lead gives 0x2, then (0x2<<6)|0x02 is 0x82, and (0x82<<6)|0x2C is
        // 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    at += length;
    return true;
}

// Two passes as the store does it: count the characters, then decode them.
std::optional<std::wstring> DecodeUtf8(const std::uint8_t* data, std::size_t size) {
    // The first pass only validates and counts. The second pass decodes everything again into
    // `values`.
    std::size_t count = 0;
    for (std::size_t at = 0; at < size; ++count) {
        std::uint32_t value = 0;
        if (!DecodeUtf8Char(data, size, at, value)) return std::nullopt;
    }
    std::vector<std::uint32_t> values;
    values.reserve(count);
    for (std::size_t at = 0; at < size;) {
        std::uint32_t value = 0;
        if (!DecodeUtf8Char(data, size, at, value)) return std::nullopt;
        values.push_back(value);
    }
    std::wstring text;
    text.reserve(values.size());
    for (std::uint32_t v : values) {
        // There are no surrogate pairs, so a single character above 0xFFFF fails the whole text.
        if (v > 0xFFFF) return std::nullopt;
        text.push_back(static_cast<wchar_t>(v));
    }
    return text;
}

std::optional<std::wstring> DecodeUtf16(const std::uint8_t* data, std::size_t size,
                                        bool bigEndian) {
    if (size % 2 != 0) return std::nullopt;
    std::wstring text;
    text.reserve(size / 2);
    for (std::size_t at = 0; at < size; at += 2) {
        // In little-endian order the bytes 0x41 0x00 give 0x0041. Surrogate units pass through one
        // by one, unchanged.
        unsigned lo = bigEndian ? data[at + 1] : data[at];
        unsigned hi = bigEndian ? data[at] : data[at + 1];
        text.push_back(static_cast<wchar_t>(lo | (hi << 8)));
    }
    return text;
}

std::optional<std::wstring> DecodeUtf32(const std::uint8_t* data, std::size_t size,
                                        bool bigEndian) {
    if (size % 4 != 0) return std::nullopt;
    std::wstring text;
    text.reserve(size / 4);
    for (std::size_t at = 0; at < size; at += 4) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            std::uint32_t b = data[at + (bigEndian ? 3 - i : i)];
            v |= b << (8 * i);
        }
        if (v > 0xFFFF) return std::nullopt;
        text.push_back(static_cast<wchar_t>(v));
    }
    return text;
}

}  // namespace

ByteOrderMark DetectByteOrderMark(const std::uint8_t* data, std::size_t size) {
    // The UTF-32 LE mark is checked first because it begins with the UTF-16 LE mark. In the other
    // order it would be read as UTF-16 LE followed by two zero bytes.
    if (StartsWith(data, size, {0xFF, 0xFE, 0x00, 0x00})) return {IniEncoding::Utf32Le, 4};
    if (StartsWith(data, size, {0x00, 0x00, 0xFE, 0xFF})) return {IniEncoding::Utf32Be, 4};
    if (StartsWith(data, size, {0xEF, 0xBB, 0xBF})) return {IniEncoding::Utf8, 3};
    if (StartsWith(data, size, {0xFF, 0xFE})) return {IniEncoding::Utf16Le, 2};
    if (StartsWith(data, size, {0xFE, 0xFF})) return {IniEncoding::Utf16Be, 2};
    return {IniEncoding::SingleByte, 0};
}

std::optional<std::wstring> DecodeIniText(IniEncoding encoding, const std::uint8_t* data,
                                          std::size_t size) {
    switch (encoding) {
        case IniEncoding::SingleByte:
            // Each byte is one character (Latin-1 widening; the store's files are ASCII).
            return std::wstring(data, data + size);
        case IniEncoding::Utf8:
            return DecodeUtf8(data, size);
        case IniEncoding::Utf16Le:
            return DecodeUtf16(data, size, false);
        case IniEncoding::Utf16Be:
            return DecodeUtf16(data, size, true);
        case IniEncoding::Utf32Le:
            return DecodeUtf32(data, size, false);
        case IniEncoding::Utf32Be:
            return DecodeUtf32(data, size, true);
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

std::wstring TrimChar(const std::wstring& s, wchar_t c) {
    std::size_t first = s.find_first_not_of(c);
    // A string made only of `c` gives an empty string.
    if (first == std::wstring::npos) return {};
    std::size_t last = s.find_last_not_of(c);
    return s.substr(first, last - first + 1);
}

std::vector<std::wstring> SplitIniLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // The loop runs up to and including the text size so that the text after the last line feed is
    // taken, or the whole text when there is no line feed.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        // Pieces that are empty before trimming, such as those between two consecutive line feeds,
        // are dropped.
        if (end > start)
            lines.push_back(TrimChar(TrimChar(text.substr(start, end - start), L' '), L'\r'));
        start = end + 1;
    }
    return lines;
}

}  // namespace foundation
