// A text entry of a language file: up to ten comma-separated fields giving a caption's text,
// colours, font, size, position and page. Only the text is always taken; an empty field
// leaves its property as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

inline constexpr std::size_t kEntryTextLimit = 127;
inline constexpr std::size_t kEntryFontNameLimit = 63;

// The caption record; a property without a value is not given.
struct TextEntry {
    std::wstring text;
    std::optional<std::int32_t> colourUp;    // normal colour (installer: the font colour)
    std::optional<std::int32_t> colourDown;  // selected colour (installer: read, not used)
    std::optional<std::wstring> fontName;
    std::optional<std::int32_t> fontSize;
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> top;
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> page;
};

inline constexpr std::size_t kControlPanelEntryFields = 10;
inline constexpr std::size_t kInstallerEntryFields = 9;  // no page field

// Applies the first `fieldCount` pieces to `entry` in field order. Numbers use the strict
// conversion and are bounded to their ranges (foundation/read_bounds.h): positions to window
// coordinates, width and height to sizes, the font size to font sizes. Returns 0 when every field
// was taken, else the 1-based number of the field that is no integer; the fields before it are
// applied, the rest is not.
[[nodiscard]] std::size_t ParseTextEntry(const std::vector<std::wstring>& pieces, TextEntry& entry,
                                         std::size_t fieldCount = kControlPanelEntryFields);

// True when the text hides its caption: empty or "(null)".
bool HidesCaption(const std::wstring& text);

}  // namespace foundation
