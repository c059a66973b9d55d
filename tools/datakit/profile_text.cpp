/*
 * Reads a profile file's bytes once and derives two things from them. One is the encoding class,
 * judged by byte-order marks and then by bytes above 127. The other is the text as the simulated
 * Windows reader decodes it.
 */
#include "tools/datakit/profile_text.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "platform/sim/profile_text.h"

namespace datakit {

namespace {

TextEncoding EncodingOf(const platform::Bytes& bytes) {
    auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    // Marks are tested before the byte scan, so a marked file is never classed as ASCII or ANSI;
    // an empty file counts as ASCII.
    if (startsWith({0xFF, 0xFE})) return TextEncoding::Utf16Le;
    if (startsWith({0xFE, 0xFF})) return TextEncoding::Utf16Be;
    if (startsWith({0xEF, 0xBB, 0xBF})) return TextEncoding::Utf8Bom;
    for (std::uint8_t b : bytes)
        if (b > 127) return TextEncoding::Ansi;
    return TextEncoding::Ascii;
}

}  // namespace

std::optional<ProfileText> ReadProfileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const platform::Bytes bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    return ProfileText{EncodingOf(bytes), platform::sim::ProfileText::TextOf(bytes)};
}

bool IsPortableProfileEncoding(TextEncoding encoding) {
    return encoding == TextEncoding::Ascii || encoding == TextEncoding::Utf16Le;
}

}  // namespace datakit
