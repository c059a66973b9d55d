#include "foundation/panel_exit.h"

#include "foundation/install_names.h"

namespace foundation {

bool ProgramRuns(platform::System& system, const std::wstring& name) {
    const std::unique_ptr<platform::NamedMutex> mutex = system.CreateNamedMutex(name);
    return mutex != nullptr && mutex->AlreadyExisted();
}

bool AskPanelToEnd(platform::System& system, const std::wstring& name, std::uint32_t limitMs) {
    // A panel that does not answer within 100 ms is not waited for here: its mutex tells.
    (void)system.BroadcastMessage(system.RegisterMessage(kExitMessageName), 0, 0, 100);
    const std::uint32_t start = system.TickCount();
    while (ProgramRuns(system, name)) {
        if (system.TickCount() - start >= limitMs) return false;
        system.Sleep(kPanelEndPollMs);
    }
    return true;
}

}  // namespace foundation
