// Crypto port: the CryptoAPI calls that decrypt device-ID tokens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

namespace crypt {
inline constexpr std::uint32_t kProvRsaFull = 1;
inline constexpr std::uint32_t kVerifyContext = 0xF0000000u;
inline constexpr std::uint8_t kPlainTextKeyBlob = 0x8;
inline constexpr std::uint8_t kCurBlobVersion = 2;
inline constexpr std::uint32_t kAlgDes = 0x6601;
inline constexpr const wchar_t* kEnhancedProvider =
    L"Microsoft Enhanced Cryptographic Provider v1.0";
}  // namespace crypt

class Crypto {
  public:
    virtual ~Crypto() = default;

    // CryptAcquireContextW(&ctx, nullptr, provider, type, flags).
    [[nodiscard]] virtual WinError AcquireContext(const std::wstring& provider,
                                                  std::uint32_t providerType, std::uint32_t flags,
                                                  Handle& context) = 0;
    // CryptImportKey(context, blob, size, 0, 0, &key).
    [[nodiscard]] virtual WinError ImportKey(Handle context, const Bytes& blob, Handle& key) = 0;
    // CryptDecrypt(key, 0, final, 0, data, &length): decrypts data[0, length) in place; on
    // success `length` is the plaintext length (padding removed when final).
    [[nodiscard]] virtual WinError Decrypt(Handle key, bool final, std::uint8_t* data,
                                           std::uint32_t& length) = 0;
    virtual bool DestroyKey(Handle key) = 0;
    virtual bool ReleaseContext(Handle context) = 0;
};

// A cryptographic context (CryptReleaseContext) and a key (CryptDestroyKey), given back
// through the port.
using CryptContext = PortHandle<Crypto, &Crypto::ReleaseContext>;
using CryptKey = PortHandle<Crypto, &Crypto::DestroyKey>;

}  // namespace platform
