// The two integer conversions of configuration values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace foundation {

// Lenient: leading white space, an optional sign, then the leading decimal digits; text
// without a number gives 0. Values beyond the 32-bit range are clamped to it.
std::int32_t LenientToInt(const std::wstring& text);

// Strict, as the window framework converts: optional leading spaces, an optional sign, then
// decimal digits or "0x"/"0X"/"$" and hexadecimal digits, and nothing else. Empty or bad text, or a
// number outside the 32-bit range, is an error (nullopt). Hexadecimal takes all 32 bits (0xFFFFFFFF
// is -1).
std::optional<std::int32_t> StrictToInt(const std::wstring& text);

}  // namespace foundation
