/*
 * Win32 Crypto port over CryptoAPI provider contexts and keys.
 */
#pragma once

#include "platform/crypto.h"

namespace platform::win32 {

class Win32Crypto final : public Crypto {
  public:
    WinError AcquireContext(const std::wstring& provider, std::uint32_t providerType,
                            std::uint32_t flags, Handle& context) override;
    WinError ImportKey(Handle context, const Bytes& blob, Handle& key) override;
    // final marks the last block of the data.
    WinError Decrypt(Handle key, bool final, std::uint8_t* data, std::uint32_t& length) override;
    bool DestroyKey(Handle key) override;
    bool ReleaseContext(Handle context) override;
};

}  // namespace platform::win32
