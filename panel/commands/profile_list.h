// The sound profiles the tray menu offers: the profile files of the user's profile folder (the
// folder the save dialog starts in).
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace panel::commands {

// A menu stays short: the first profiles by name, no more.
inline constexpr std::size_t kMaxListedProfiles = 20;

// The names of the "*.ini" files directly in `folder` (no backslash at its end), in
// alphabetical order without regard to case, at most kMaxListedProfiles; folders and names
// too long for a path are left out.
std::vector<std::wstring> ListProfiles(platform::Files& files, const std::wstring& folder);

}  // namespace panel::commands
