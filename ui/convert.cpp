/*
 * Wraps foundation::StrictToInt: TryStrToInt reports failure with false, and StrToInt turns it
 * into a Conversion error.
 */
#include "ui/convert.h"

#include "foundation/int_conversion.h"
#include "ui/error.h"

namespace ui {

bool TryStrToInt(const std::wstring& text, std::int32_t& value) {
    std::optional<std::int32_t> number = foundation::StrictToInt(text);
    // On failure value keeps what the caller passed in.
    if (!number) return false;
    value = *number;
    return true;
}

std::int32_t StrToInt(const std::wstring& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) {
        throw Error(ErrorKind::Conversion, L"'" + text + L"' is not a valid integer value");
    }
    return value;
}

}  // namespace ui
