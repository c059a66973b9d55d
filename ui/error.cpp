/*
 * Keeps the wide message for display and gives std::runtime_error a UTF-8 copy for what().
 */
#include "ui/error.h"

#include "platform/text.h"

namespace ui {

Error::Error(ErrorKind kind, std::wstring message)
    : std::runtime_error(platform::text::ToUtf8(message)),
      kind_(kind),
      message_(std::move(message)) {}

}  // namespace ui
