// Text helpers shared by the ports: UTF-8 <-> UTF-16 (one unit per wchar_t on every host),
// the Windows ANSI code page 1252, case folding as the file system and registry compare names.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::text {

std::string ToUtf8(std::wstring_view wide);
std::wstring FromUtf8(std::string_view utf8);

// Windows-1252 (the ANSI code page of the test machines) as Windows converts it: the five
// undefined bytes 81, 8D, 8F, 90 and 9D become U+0081 ... U+009D and back; characters outside
// the code page become '?' on encode.
std::wstring FromAnsi(const Bytes& bytes);
Bytes ToAnsi(std::wstring_view wide);

// UTF-16LE units without byte-order mark.
std::wstring FromUtf16Le(const std::uint8_t* data, std::size_t size);
Bytes ToUtf16Le(std::wstring_view wide);

wchar_t UpperChar(wchar_t c);
std::wstring Upper(std::wstring_view s);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view tail);
// Ordering by upper-cased units (the order names sort in on NTFS and in the registry).
bool LessNoCase(std::wstring_view a, std::wstring_view b);

// Decimal digits of `value`, with a minus sign when negative ("%lld"). The Windows programs
// format numbers with it instead of std::to_wstring, which links a whole printf.
std::wstring Decimal(std::int64_t value);

// Hexadecimal digits of `value`, zero-padded to at least `minDigits` ("%0*X", or "%0*x").
std::wstring Hex(std::uint32_t value, int minDigits, bool upper = true);

}  // namespace platform::text
