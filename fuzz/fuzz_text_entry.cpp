// Any caption value of a language file through the text-entry parser, split both ways.
#include "foundation/split_text.h"
#include "foundation/text_entry.h"
#include "fuzz/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = fuzz::Units(data, size);
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(text, pieces);
    foundation::TextEntry entry;
    // ParseTextEntry returns the number of fields it could not use; with the strict split that
    // count must not exceed the control panel's field count, and the text and any font name each
    // have their own limit.
    std::size_t failed = foundation::ParseTextEntry(pieces, entry);
    if (failed > foundation::kControlPanelEntryFields) __builtin_trap();
    if (entry.text.size() > foundation::kEntryTextLimit) __builtin_trap();
    if (entry.fontName && entry.fontName->size() > foundation::kEntryFontNameLimit)
        __builtin_trap();
    // The same text is split by SplitList and parsed again with the installer's field count, and
    // that result is not checked.
    std::vector<std::wstring> list;
    foundation::SplitList(text, list);
    foundation::TextEntry setup;
    (void)foundation::ParseTextEntry(list, setup, foundation::kInstallerEntryFields);
    return 0;
}
