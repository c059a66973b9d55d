// Helpers of the foundation tests: a simulated machine with files put in place by text.
#pragma once

#include <string>

#include "platform/sim/sim_machine.h"
#include "platform/text.h"

namespace foundation::testing {

inline platform::Bytes Utf8Bytes(const std::string& text) {
    return platform::Bytes(text.begin(), text.end());
}

// Text as UTF-16LE with a byte-order mark, the form the Windows profile functions read.
inline platform::Bytes Utf16File(const std::wstring& text) {
    platform::Bytes bytes = {0xFF, 0xFE};
    platform::Bytes body = platform::text::ToUtf16Le(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

inline std::string Narrow(const std::wstring& s) {
    return platform::text::ToUtf8(s);
}

}  // namespace foundation::testing
