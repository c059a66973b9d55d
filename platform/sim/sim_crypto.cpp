/*
 * Simulates the CryptoAPI calls needed to decrypt DES-CBC data. AcquireContext grants a
 * verify-only context, and ImportKey reads a plain-text key blob into a key object. Decrypt runs
 * CBC in place over caller data, carrying the chain in the key between calls until a final call
 * checks and strips the padding. Contexts and keys take handles from the shared handle table and
 * return them on release or destroy.
 */
#include "platform/sim/sim_crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include "platform/text.h"

namespace platform::sim {

namespace {
constexpr WinError kProvTypeNotDefined = 0x80090017u;
constexpr std::size_t kBlobSize = 20;
}  // namespace

WinError SimCrypto::AcquireContext(const std::wstring& provider, std::uint32_t providerType,
                                   std::uint32_t flags, Handle& context) {
    // Only the RSA full provider type is accepted, and an empty provider name is allowed.
    if (providerType != crypt::kProvRsaFull) return kProvTypeNotDefined;
    if (!provider.empty() && !text::EqualsNoCase(provider, crypt::kEnhancedProvider) &&
        !text::EqualsNoCase(provider, L"Microsoft Base Cryptographic Provider v1.0") &&
        !text::EqualsNoCase(provider, L"Microsoft Strong Cryptographic Provider"))
        return err::kNteKeysetNotDef;
    // The flags must be exactly the verify-context flag, with no other bits.
    if (flags != crypt::kVerifyContext) return err::kNteKeysetNotDef;  // no key containers here
    context = handles_.Open();
    contexts_[context] = true;
    return err::kSuccess;
}

WinError SimCrypto::ImportKey(Handle context, const Bytes& blob, Handle& key) {
    if (!contexts_.count(context)) return err::kNteBadUid;
    // The blob layout is: type, version, two unread bytes, the algorithm ID, then the key size and
    // the 8 key bytes, for 20 bytes in total.
    if (blob.size() < 8) return err::kNteBadData;
    if (blob[0] != crypt::kPlainTextKeyBlob) return err::kNteBadType;
    if (blob[1] != crypt::kCurBlobVersion) return err::kNteBadData;
    std::uint32_t alg = blob[4] | (blob[5] << 8) | (blob[6] << 16) | (blob[7] << 24);
    if (alg != crypt::kAlgDes) return err::kNteBadAlgId;
    // The length check comes after the algorithm check, so a short blob with the wrong algorithm
    // reports the algorithm error.
    if (blob.size() < kBlobSize) return err::kNteBadData;
    std::uint32_t keySize = blob[8] | (blob[9] << 8) | (blob[10] << 16) | (blob[11] << 24);
    if (keySize != 8) return err::kNteBadData;
    Key k;
    // The chain starts zeroed, so the first block of a stream is decrypted with a zero IV.
    std::copy(blob.begin() + 12, blob.begin() + 20, k.bytes.begin());
    key = handles_.Open();
    keys_[key] = k;
    return err::kSuccess;
}

WinError SimCrypto::Decrypt(Handle key, bool final, std::uint8_t* data, std::uint32_t& length) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return err::kNteBadKey;
    // The length must be whole 8-byte blocks, and a final call needs at least one block to hold
    // the padding.
    if (length % DES_BLOCK_SIZE != 0 || (final && length == 0)) return err::kNteBadData;
    Key& k = it->second;
    des_ctx ctx;
    des_set_key(&ctx, k.bytes.data());  // weak keys and parity are not refused, as on Windows
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
                k.chain.data(), length, data, data);
    if (!final) return err::kSuccess;
    // The chain is reset before the padding check, so the key starts a fresh stream even when the
    // padding turns out bad.
    k.chain.fill(0);
    std::uint8_t pad = data[length - 1];
    // The last byte must be 1–8, and that many trailing bytes must all equal it. For example, a
    // final block ending in 03 03 03 loses 3 bytes. On bad padding, length is left unchanged.
    if (pad == 0 || pad > DES_BLOCK_SIZE) return err::kNteBadData;
    for (std::uint32_t i = length - pad; i < length; ++i)
        if (data[i] != pad) return err::kNteBadData;
    length -= pad;
    return err::kSuccess;
}

bool SimCrypto::DestroyKey(Handle key) {
    if (!keys_.erase(key)) return false;
    return handles_.Close(key);
}

bool SimCrypto::ReleaseContext(Handle context) {
    if (!contexts_.erase(context)) return false;
    return handles_.Close(context);
}

}  // namespace platform::sim
