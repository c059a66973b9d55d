// Names from the configuration that must stay inside the folder they are put in: the
// shortcuts of the Start menu and their folder.
#pragma once

#include <string>

namespace foundation {

// True when `name` names an entry directly inside a folder: not empty, no path separator, no
// drive or stream (':'), no "..", and not made of dots and spaces only (which Windows takes
// for the folder itself or its parent).
inline bool IsPlainFileName(const std::wstring& name) {
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return false;
    if (name.find(L"..") != std::wstring::npos) return false;
    return name.find_first_not_of(L". ") != std::wstring::npos;
}

}  // namespace foundation
