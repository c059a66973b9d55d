#include "tools/datakit/profile_text.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace datakit {

std::optional<ProfileText> ReadProfileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    ProfileText result{TextEncoding::Ascii, {}};
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        result.encoding = TextEncoding::Utf16Le;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            result.text.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
        return result;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        result.encoding = TextEncoding::Utf16Be;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            result.text.push_back(static_cast<wchar_t>((bytes[i] << 8) | bytes[i + 1]));
        }
        return result;
    }
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        result.encoding = TextEncoding::Utf8Bom;
        start = 3;
    }
    for (std::size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] > 127 && result.encoding == TextEncoding::Ascii) {
            result.encoding = TextEncoding::Ansi;
        }
        result.text.push_back(static_cast<wchar_t>(bytes[i]));
    }
    return result;
}

bool IsPortableProfileEncoding(TextEncoding encoding) {
    return encoding == TextEncoding::Ascii || encoding == TextEncoding::Utf16Le;
}

}  // namespace datakit
