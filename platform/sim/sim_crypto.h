// Simulated CryptoAPI for DES-CBC decryption with a plain-text key blob: the key object
// carries the CBC chain from call to call until a final block strips the PKCS#5 padding.
#pragma once

#include <array>
#include <map>

#include "platform/crypto.h"
#include "platform/sim/sim_handles.h"

namespace platform::sim {

class SimCrypto final : public Crypto {
  public:
    explicit SimCrypto(SimHandles& handles) : handles_(handles) {}

    WinError AcquireContext(const std::wstring& provider, std::uint32_t providerType,
                            std::uint32_t flags, Handle& context) override;
    WinError ImportKey(Handle context, const Bytes& blob, Handle& key) override;
    WinError Decrypt(Handle key, bool final, std::uint8_t* data, std::uint32_t& length) override;
    bool DestroyKey(Handle key) override;
    bool ReleaseContext(Handle context) override;

  private:
    struct Key {
        std::array<std::uint8_t, 8> bytes{};
        std::array<std::uint8_t, 8> chain{};
    };
    SimHandles& handles_;
    std::map<Handle, bool> contexts_;
    std::map<Handle, Key> keys_;
};

}  // namespace platform::sim
