// Asking a running control panel to end, and waiting until it has: the uninstaller and the
// installer remove or replace its files only afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"

namespace foundation {

// How long a panel is given to end, and how often it is looked for meanwhile.
inline constexpr std::uint32_t kPanelEndLimitMs = 10000;
inline constexpr std::uint32_t kPanelEndPollMs = 100;

// True while a program holds the single-instance mutex `name` (the panel names it after its
// program file, without ".exe"). Looking creates the mutex for a moment when none holds it.
bool ProgramRuns(platform::System& system, const std::wstring& name);

// Broadcasts the panel's exit message and waits, at most `limitMs`, until no program holds the
// mutex `name`. True when the panel has ended (or did not run).
bool AskPanelToEnd(platform::System& system, const std::wstring& name,
                   std::uint32_t limitMs = kPanelEndLimitMs);

}  // namespace foundation
