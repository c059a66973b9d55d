#include "foundation/text_entry.h"

#include "foundation/int_conversion.h"

namespace foundation {

namespace {

std::optional<std::int32_t> TextEntry::*const kNumberFields[] = {
    &TextEntry::colourUp, &TextEntry::colourDown, nullptr /* font name */,
    &TextEntry::fontSize, &TextEntry::left,       &TextEntry::top,
    &TextEntry::width,    &TextEntry::height,     &TextEntry::page,
};

}  // namespace

std::size_t ParseTextEntry(const std::vector<std::wstring>& pieces, TextEntry& entry,
                           std::size_t fieldCount) {
    if (fieldCount > kControlPanelEntryFields) fieldCount = kControlPanelEntryFields;
    std::size_t available = pieces.size() < fieldCount ? pieces.size() : fieldCount;
    entry.text = available > 0 ? pieces[0].substr(0, kEntryTextLimit) : std::wstring();
    for (std::size_t field = 1; field < available; ++field) {
        const std::wstring& piece = pieces[field];
        if (piece.empty()) continue;
        auto member = kNumberFields[field - 1];
        if (member == nullptr) {
            entry.fontName = piece.substr(0, kEntryFontNameLimit);
            continue;
        }
        std::optional<std::int32_t> number = StrictToInt(piece);
        if (!number) return field + 1;
        entry.*member = *number;
    }
    return 0;
}

bool HidesCaption(const std::wstring& text) {
    return text.empty() || text == L"(null)";
}

}  // namespace foundation
