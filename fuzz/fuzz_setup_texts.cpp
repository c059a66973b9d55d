// The installer's texts: section Setup of a language's Language.ini, read and applied by the
// wizard at its start.
#include "fuzz/product_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ProductMachine m;
    m.Put(fuzz::kLanguageFile, platform::Bytes(data, data + size));
    (void)m.StartInstaller();
    return 0;
}
