// Conversions between the wide text of the data files and narrow messages and paths.
#pragma once

#include <string>
#include <string_view>

namespace datakit {

// UTF-8 of a wide text (one UTF-16 unit per wchar_t; pairs are joined).
std::string ToUtf8(std::wstring_view text);
// Wide text of ASCII (file names, key names).
std::wstring Widen(std::string_view ascii);

}  // namespace datakit
