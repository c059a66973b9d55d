/*
 * Turns a Base64 entry token into plaintext. The text is decoded into cipher bytes, and the
 * build's 8-byte key is wrapped in a plain-text key blob and imported into a verify-only CryptoAPI
 * context. The bytes are then decrypted block by block inside the caller's buffer.
 * DecodeTokenBase64 fixes the cipher size first, and DecodeEntryToken checks that size against the
 * block size and the caller's capacity before it opens any crypto handle.
 */
#include "foundation/entry_token.h"

#include <cstring>

#include "foundation/group_key.h"

namespace foundation {

namespace {

constexpr std::size_t kDesBlock = 8;

// Only the standard alphabet is accepted. Every other byte gives -1, `=` included, so padding has
// to be handled before this is called.
int Base64Value(std::uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The blob holds the type, the version, two reserved zero bytes, the algorithm ID as 4
// little-endian bytes, the key length as a 4-byte little-endian count, and then the key bytes. For
// the 8-byte key that makes 20 bytes.
platform::Bytes KeyBlob(const GroupKey& key) {
    platform::Bytes blob = {platform::crypt::kPlainTextKeyBlob, platform::crypt::kCurBlobVersion, 0,
                            0};
    for (int i = 0; i < 4; ++i)
        blob.push_back(static_cast<std::uint8_t>(platform::crypt::kAlgDes >> (8 * i)));
    blob.insert(blob.end(), {static_cast<std::uint8_t>(key.size()), 0, 0, 0});
    blob.insert(blob.end(), key.begin(), key.end());
    return blob;
}

}  // namespace

GroupKey BuildGroupKey() {
    // The size of 9 counts the 8 characters plus the terminator, and memcpy copies only the 8
    // characters.
    static_assert(sizeof(kAudioGroupKey) == 9, "the group key is 8 ASCII characters");
    GroupKey key;
    std::memcpy(key.data(), kAudioGroupKey, key.size());
    return key;
}

std::optional<std::vector<std::uint8_t>> DecodeTokenBase64(const std::uint8_t* token,
                                                           std::size_t length) {
    // Each 4 characters give at most 3 bytes. Requiring 3*(length/4) to stay below 1024 allows at
    // most 1364 characters (341 groups, 1023 bytes); 1368 characters would give 1026 bytes and are
    // refused.
    if (length == 0 || length % 4 != 0 || 3 * (length / 4) >= kTokenCipherCapacity)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(3 * (length / 4));
    for (std::size_t at = 0; at < length; at += 4) {
        bool last = at + 4 == length;
        int v[4];
        int padding = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t c = token[at + i];
            // `=` counts as padding only in the last group and only at position 2 or 3. Anywhere
            // else it reaches Base64Value, which refuses it.
            if (c == '=' && last && i >= 2) {
                v[i] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            v[i] = Base64Value(c);
            if (v[i] < 0) return std::nullopt;
        }
        std::uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        // One `=` leaves 2 bytes from the last group and two leave 1. So 8 characters ending in a
        // single `=` decode to 5 bytes.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(bits));
    }
    return out;
}

int DecodeEntryToken(platform::Crypto& crypto, const GroupKey& key, const std::uint8_t* token,
                     std::size_t tokenLength, std::uint8_t* plain, std::uint32_t& length) {
    std::optional<std::vector<std::uint8_t>> cipher = DecodeTokenBase64(token, tokenLength);
    if (!cipher) return token_result::kBadBase64;
    // The cipher must be made of whole 8-byte blocks and fit within the capacity passed in
    // `length`.
    if (cipher->size() % kDesBlock != 0 || cipher->size() > length) return token_result::kBadLength;
    // The key goes before its context, whichever step ends the decryption.
    platform::Handle context = 0;
    const platform::WinError acquired =
        crypto.AcquireContext(platform::crypt::kEnhancedProvider, platform::crypt::kProvRsaFull,
                              platform::crypt::kVerifyContext, context);
    // The owner is built before the result is checked, so whatever handle was acquired is handed
    // over on every return path, failures included.
    const platform::CryptContext contextOwner(crypto, context);
    if (acquired != platform::err::kSuccess) return token_result::kNoContext;
    platform::Handle imported = 0;
    const platform::WinError keyed = crypto.ImportKey(context, KeyBlob(key), imported);
    const platform::CryptKey keyOwner(crypto, imported);
    if (keyed != platform::err::kSuccess) return token_result::kBadKey;
    // Decryption works in place inside `plain`, so the cipher is copied there first.
    std::memcpy(plain, cipher->data(), cipher->size());
    std::uint32_t total = 0;
    for (std::size_t at = 0; at < cipher->size(); at += kDesBlock) {
        std::uint32_t blockLength = kDesBlock;
        // Only the last block is passed as final, so only that block can come back shorter once
        // its padding is removed.
        bool final = at + kDesBlock == cipher->size();
        if (crypto.Decrypt(keyOwner.get(), final, plain + at, blockLength) !=
            platform::err::kSuccess)
            return token_result::kDecryptFailed;
        // Decrypted bytes are moved down to the end of the output so far, and `total` never passes
        // `at`. With 16 cipher bytes and a final block that carries 3 padding bytes, blockLength
        // is 5 and `total` ends at 13.
        std::memmove(plain + total, plain + at, blockLength);
        total += blockLength;
    }
    length = total;
    return token_result::kDecoded;
}

}  // namespace foundation
