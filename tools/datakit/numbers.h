// The programs' own number conversions and comma split (foundation), in the forms the data
// tools use, so that a check judges a value as the programs read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/int_conversion.h"
#include "foundation/split_text.h"

namespace datakit {

// Strict, as the programs convert numeric settings (foundation::StrictToInt).
inline std::optional<int> StrictInt(std::wstring_view text) {
    return foundation::StrictToInt(std::wstring(text));
}

// The comma-separated pieces, as the programs split them (foundation::SplitCommaText): spaces
// stay inside pieces, empty pieces count, each piece is cut to 127 characters.
inline std::vector<std::wstring> SplitCommas(std::wstring_view text) {
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(std::wstring(text), pieces);
    return pieces;
}

}  // namespace datakit
