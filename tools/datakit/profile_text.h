// Reading a text file the way the Windows profile functions accept it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace datakit {

enum class TextEncoding {
    Ascii,    // single-byte, only 7-bit characters
    Ansi,     // single-byte with characters above 127 (depends on the code page)
    Utf16Le,  // UTF-16LE with a byte-order mark
    Utf8Bom,  // UTF-8 with a byte-order mark (not read as such by Windows)
    Utf16Be,  // UTF-16BE with a byte-order mark (not read as such by Windows)
};

struct ProfileText {
    TextEncoding encoding;
    std::wstring text;  // as the Windows profile functions decode it
};

// Reads a whole file and decodes it as the Windows profile functions do (the simulated
// machine's decoding: UTF-16LE after its mark, anything else as code page 1252, marks
// included); nullopt when it cannot be read.
std::optional<ProfileText> ReadProfileText(const std::filesystem::path& path);

// True for the encodings that Windows' profile functions read the same on every machine.
bool IsPortableProfileEncoding(TextEncoding encoding);

}  // namespace datakit
