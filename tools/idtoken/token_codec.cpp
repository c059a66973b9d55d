/*
 * Issues and verifies tokens with Nettle's DES, CBC and Base64. IssueToken pads the pattern to
 * whole 8-byte blocks with PKCS#5 bytes, encrypts it in place with a zero IV and Base64-encodes
 * the result. VerifyToken decodes, decrypts the same way, checks the padding and compares what
 * remains with the pattern. Both need a key of exactly DES_KEY_SIZE bytes.
 */
#include "tools/idtoken/token_codec.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

namespace idtoken {

namespace {

bool IsAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c == 0 || c > 0x7F) return false;
    return true;
}

bool SetKey(des_ctx& ctx, const std::string& key) {
    if (key.size() != DES_KEY_SIZE) return false;
    // des_set_key returns zero for a key Nettle rejects, and that is reported as failure.
    return des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key.data())) != 0;
}

}  // namespace

std::optional<std::string> IssueToken(const std::string& pattern, const std::string& key) {
    des_ctx ctx;
    if (pattern.empty() || !IsAscii(pattern) || !SetKey(ctx, key)) return std::nullopt;
    std::vector<std::uint8_t> data(pattern.begin(), pattern.end());
    // Padding is always added: a 5-byte pattern gets three 0x03 bytes, and an 8-byte one gets a
    // full extra block of eight 0x08 bytes.
    std::size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
    std::uint8_t iv[DES_BLOCK_SIZE] = {};
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv,
                data.size(), data.data(), data.data());
    // Raw encoding writes standard Base64 with '=' padding; 16 encrypted bytes give a 24-character
    // token.
    std::string token(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(token.data(), data.size(), data.data());
    return token;
}

bool VerifyToken(const std::string& pattern, const std::string& token, const std::string& key) {
    des_ctx ctx;
    if (!SetKey(ctx, key)) return false;
    base64_decode_ctx b64;
    base64_decode_init(&b64);
    std::vector<std::uint8_t> data(BASE64_DECODE_LENGTH(token.size()) + 1);
    // `length` goes in as the buffer capacity and comes back as the number of decoded bytes.
    std::size_t length = data.size();
    if (!base64_decode_update(&b64, &length, data.data(), token.size(), token.data()) ||
        !base64_decode_final(&b64))
        return false;
    // An empty result or a partial block cannot be a token, and this check also keeps data[length
    // - 1] in range.
    if (length == 0 || length % DES_BLOCK_SIZE != 0) return false;
    std::uint8_t iv[DES_BLOCK_SIZE] = {};
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv,
                length, data.data(), data.data());
    std::uint8_t pad = data[length - 1];
    if (pad == 0 || pad > DES_BLOCK_SIZE) return false;
    // Every padding byte must equal the pad count, or the token is refused.
    for (std::size_t i = length - pad; i < length; ++i)
        if (data[i] != pad) return false;
    // The comparison is exact on bytes, so letter case and trailing spaces in the pattern matter.
    return std::string(data.begin(), data.begin() + static_cast<long>(length - pad)) == pattern;
}

}  // namespace idtoken
