// Any text through both comma splitters and both integer conversions.
#include "foundation/int_conversion.h"
#include "foundation/split_text.h"
#include "fuzz/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = fuzz::Units(data, size);
    std::vector<std::wstring> list, pieces;
    std::size_t count = foundation::SplitList(text, list);
    std::size_t strict = foundation::SplitCommaText(text, pieces);
    if (count != strict) __builtin_trap();  // both split at every comma
    for (const auto& piece : pieces) {
        if (piece.size() > foundation::kCommaPieceLimit) __builtin_trap();
        (void)foundation::LenientToInt(piece);
        (void)foundation::StrictToInt(piece);
    }
    return 0;
}
