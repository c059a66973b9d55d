// Diagnostic lines to the system debug output, unconditionally. Lines are formatted into a
// 256-character buffer: longer ones are cut to 255 characters.
#pragma once

#include <string>

#include "platform/system.h"

namespace foundation {

inline constexpr std::size_t kTraceLineLimit = 255;

// "==> Class::Method\n" on entry into a step.
void TraceEnter(platform::System& system, const std::wstring& classAndMethod);
// "##### name = value\n".
void TraceValue(platform::System& system, const std::wstring& name, const std::wstring& value);
// "##### text #####\n".
void TraceStatus(platform::System& system, const std::wstring& text);
// "***** text *****\n".
void TraceFailure(platform::System& system, const std::wstring& text);
// "===== Install STEPn =====\n".
void TraceInstallStep(platform::System& system, int step);
// The text as it stands (no line end added).
void TracePlain(platform::System& system, const std::wstring& text);

}  // namespace foundation
