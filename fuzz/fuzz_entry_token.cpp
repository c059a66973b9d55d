// Any bytes as a token: Base64 and DES-CBC decoding through the simulated CryptoAPI.
#include "foundation/entry_token.h"
#include "platform/sim/sim_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::sim::SimMachine machine;
    std::vector<std::uint8_t> plain(foundation::kTokenPlainCapacity);
    std::uint32_t length = static_cast<std::uint32_t>(plain.size());
    (void)foundation::DecodeEntryToken(machine.crypto(), foundation::BuildGroupKey(), data, size,
                                       plain.data(), length);
    if (length > plain.size()) __builtin_trap();
    if (machine.OpenHandles() != 0) __builtin_trap();
    return 0;
}
