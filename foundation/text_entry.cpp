#include "foundation/text_entry.h"

#include "foundation/int_conversion.h"
#include "foundation/read_bounds.h"

namespace foundation {

namespace {

int Whole(std::int64_t value) {
    return static_cast<int>(value);
}

// The number fields after the text, in field order, each with its range: positions are
// window coordinates, sizes and font sizes bounded, colours and the page taken whole.
struct NumberField {
    std::optional<std::int32_t> TextEntry::*member;  // none: the font name
    int (*bound)(std::int64_t);
};
const NumberField kNumberFields[] = {
    {&TextEntry::colourUp, Whole},
    {&TextEntry::colourDown, Whole},
    {nullptr, nullptr},
    {&TextEntry::fontSize, bounds::FontSize},
    {&TextEntry::left, bounds::Coordinate},
    {&TextEntry::top, bounds::Coordinate},
    {&TextEntry::width, bounds::Size},
    {&TextEntry::height, bounds::Size},
    {&TextEntry::page, Whole},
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
        const NumberField& number = kNumberFields[field - 1];
        if (number.member == nullptr) {
            entry.fontName = piece.substr(0, kEntryFontNameLimit);
            continue;
        }
        std::optional<std::int32_t> value = StrictToInt(piece);
        if (!value) return field + 1;
        entry.*number.member = number.bound(*value);
    }
    return 0;
}

bool HidesCaption(const std::wstring& text) {
    return text.empty() || text == L"(null)";
}

}  // namespace foundation
