// Paths of the build machine as the Windows test executable sees them under Wine (drive Z:).
#pragma once

#include <string>

#include "platform/text.h"

namespace foundation::testing {

inline std::wstring HostPathUnderWine(const std::string& hostPath) {
    std::wstring path = L"Z:" + platform::text::FromUtf8(hostPath);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

inline std::string Narrow(const std::wstring& s) {
    return platform::text::ToUtf8(s);
}

using platform::text::EndsWithNoCase;

}  // namespace foundation::testing
