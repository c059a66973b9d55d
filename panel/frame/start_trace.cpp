#include "panel/frame/start_trace.h"

#include <string>

#include "platform/system.h"

namespace panel::frame {

StartTrace::StartTrace(platform::System& system, std::uint32_t createdTick)
    : system_(system), createdTick_(createdTick != 0 ? createdTick : system.TickCount()) {}

void StartTrace::Done(const wchar_t* step) const {
    // Unsigned difference: right across the tick count's wrap after 49.7 days.
    const std::uint32_t elapsed = system_.TickCount() - createdTick_;
    system_.DebugOutput(L"##### StartUp " + std::wstring(step) + L" = " + std::to_wstring(elapsed) +
                        L" ms\n");
}

}  // namespace panel::frame
