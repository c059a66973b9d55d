// The two number conversions of the programs' text values, and the comma split.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datakit {

// Strict: an optional sign, then decimal digits or hexadecimal digits after "0x" or "$";
// nothing else. Fits a 32-bit signed integer.
std::optional<int> StrictInt(std::wstring_view text);

// Lenient: leading white space, an optional sign, then the leading decimal digits;
// text without a number gives 0.
int LenientInt(std::wstring_view text);

// Splits at every comma; spaces stay inside pieces and empty pieces count.
std::vector<std::wstring> SplitCommas(std::wstring_view text);

}  // namespace datakit
