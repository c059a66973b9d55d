// Strict integer conversion of a text, as the framework's StrToInt does it: optional leading
// spaces, an optional sign, decimal digits or a hexadecimal number with "0x" or "$"; nothing
// may follow. Anything else raises ui::Error (Conversion) with the framework's message.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

std::int32_t StrToInt(const std::wstring& text);

// The same conversion without raising: false when the text is no integer.
bool TryStrToInt(const std::wstring& text, std::int32_t& value);

}  // namespace ui
