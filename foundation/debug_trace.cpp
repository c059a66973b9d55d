/*
 * Formats each diagnostic line with its own prefix and suffix and sends it to the system debug
 * output through TracePlain, which cuts every line to kTraceLineLimit characters.
 */
#include "foundation/debug_trace.h"
#include "platform/text.h"

namespace foundation {

void TracePlain(platform::System& system, const std::wstring& text) {
    // The cut comes after the caller has added the line end, so a line longer than 255 characters
    // also loses its trailing newline.
    system.DebugOutput(text.substr(0, kTraceLineLimit));
}

void TraceEnter(platform::System& system, const std::wstring& classAndMethod) {
    TracePlain(system, L"==> " + classAndMethod + L"\n");
}

void TraceValue(platform::System& system, const std::wstring& name, const std::wstring& value) {
    TracePlain(system, L"##### " + name + L" = " + value + L"\n");
}

void TraceStatus(platform::System& system, const std::wstring& text) {
    TracePlain(system, L"##### " + text + L" #####\n");
}

void TraceFailure(platform::System& system, const std::wstring& text) {
    TracePlain(system, L"***** " + text + L" *****\n");
}

void TraceInstallStep(platform::System& system, int step) {
    TracePlain(system, L"===== Install STEP" + platform::text::Decimal(step) + L" =====\n");
}

}  // namespace foundation
