// Tokens for the tests: issued with the token tool's codec under a given key.
#pragma once

#include <string>

#include "foundation/entry_token.h"
#include "platform/text.h"
#include "tools/idtoken/token_codec.h"

namespace foundation::testing {

inline std::string KeyText(const GroupKey& key) {
    return std::string(key.begin(), key.end());
}

inline std::wstring Token(const std::wstring& pattern, const GroupKey& key = BuildGroupKey()) {
    auto token = idtoken::IssueToken(platform::text::ToUtf8(pattern), KeyText(key));
    return token ? platform::text::FromUtf8(*token) : std::wstring();
}

}  // namespace foundation::testing
