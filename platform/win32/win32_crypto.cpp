/*
 * Wraps CryptoAPI for a decrypt path: acquire a provider context, import a key blob into it,
 * decrypt buffers in place, then destroy the key before releasing the context. Handles carry
 * HCRYPTPROV and HCRYPTKEY values, and failures return GetLastError.
 */
#include "platform/win32/win32_crypto.h"

#include <windows.h>

#include <wincrypt.h>

#include "platform/win32/native.h"

namespace platform::win32 {

WinError Win32Crypto::AcquireContext(const std::wstring& provider, std::uint32_t providerType,
                                     std::uint32_t flags, Handle& context) {
    HCRYPTPROV prov = 0;
    // An empty provider name passes null, which picks the default provider of providerType; no key
    // container is named. context is written only on success.
    if (!CryptAcquireContextW(&prov, nullptr, provider.empty() ? nullptr : provider.c_str(),
                              providerType, flags))
        return GetLastError();
    context = ToHandle(prov);
    return err::kSuccess;
}

WinError Win32Crypto::ImportKey(Handle context, const Bytes& blob, Handle& key) {
    HCRYPTKEY k = 0;
    // Imported with no wrapping key and no flags.
    if (!CryptImportKey(Native<HCRYPTPROV>(context), blob.data(), static_cast<DWORD>(blob.size()),
                        0, 0, &k))
        return GetLastError();
    key = ToHandle(k);
    return err::kSuccess;
}

WinError Win32Crypto::Decrypt(Handle key, bool final, std::uint8_t* data, std::uint32_t& length) {
    DWORD len = length;
    // Decrypts in place without a hash. length is the byte count in and the plaintext count out;
    // on the final block it can shrink once padding is removed.
    if (!CryptDecrypt(Native<HCRYPTKEY>(key), 0, final, 0, data, &len)) return GetLastError();
    length = len;
    return err::kSuccess;
}

bool Win32Crypto::DestroyKey(Handle key) {
    return CryptDestroyKey(Native<HCRYPTKEY>(key)) != FALSE;
}

bool Win32Crypto::ReleaseContext(Handle context) {
    return CryptReleaseContext(Native<HCRYPTPROV>(context), 0) != FALSE;
}

}  // namespace platform::win32
