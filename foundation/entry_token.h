// Decoding of a device-ID entry token: standard Base64, then DES-CBC decryption with an
// all-zero IV and PKCS#5 padding under the group key, through the CryptoAPI port.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/crypto.h"

namespace foundation {

using GroupKey = std::array<std::uint8_t, 8>;

// The key of this build (the build setting AUDIO_GROUP_KEY).
GroupKey BuildGroupKey();

inline constexpr std::size_t kTokenPlainCapacity = 4096;
inline constexpr std::size_t kTokenCipherCapacity = 1024;

// Results of DecodeEntryToken: 0 decoded, any other value failed.
namespace token_result {
inline constexpr int kDecoded = 0;
inline constexpr int kBadBase64 = 1;
inline constexpr int kBadLength = 2;
inline constexpr int kNoContext = 3;
inline constexpr int kBadKey = 4;
inline constexpr int kDecryptFailed = 5;
}  // namespace token_result

// Base64 text into at most kTokenCipherCapacity bytes: the length must be a non-zero
// multiple of 4 and at most 1364; `=` only as the last one or two characters.
std::optional<std::vector<std::uint8_t>> DecodeTokenBase64(const std::uint8_t* token,
                                                           std::size_t length);

// Decodes `token` into `plain` (kTokenPlainCapacity bytes); `length` gives the capacity in
// and the plaintext length out. Key and context are released on every path.
[[nodiscard]] int DecodeEntryToken(platform::Crypto& crypto, const GroupKey& key,
                                   const std::uint8_t* token, std::size_t tokenLength,
                                   std::uint8_t* plain, std::uint32_t& length);

}  // namespace foundation
