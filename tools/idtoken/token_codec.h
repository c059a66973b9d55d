// Issuing and checking device-ID entry tokens: the pattern's bytes encrypted with DES-CBC
// (zero IV, PKCS#5 padding) under the group key, then standard Base64.
#pragma once

#include <optional>
#include <string>

namespace idtoken {

// The token of an ASCII pattern; nullopt for a pattern with other characters or a key that
// DES refuses.
std::optional<std::string> IssueToken(const std::string& pattern, const std::string& key);

// True when `token` decrypts to exactly `pattern` under `key`.
bool VerifyToken(const std::string& pattern, const std::string& token, const std::string& key);

}  // namespace idtoken
