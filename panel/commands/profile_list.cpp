/*
 * Lists the profile files of one folder for a menu. Entries from Find are filtered, sorted by
 * lowered name and cut to kMaxListedProfiles only after sorting, so the first names in order are
 * the ones kept.
 */
#include "panel/commands/profile_list.h"

#include <algorithm>

#include "panel/commands/panel_request.h"

namespace panel::commands {
namespace {

bool IsProfileName(const std::wstring& name) {
    const std::wstring lower = LowerCase(name);
    return lower.size() > 4 && lower.compare(lower.size() - 4, 4, L".ini") == 0;
}

}  // namespace

std::vector<std::wstring> ListProfiles(platform::Files& files, const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const platform::FindEntry& entry : files.Find(folder + L"\\*.ini")) {
        if (entry.IsFolder() || !IsProfileName(entry.name)) continue;
        if (!IsAcceptableProfilePath(folder + L"\\" + entry.name)) continue;
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const std::wstring la = LowerCase(a), lb = LowerCase(b);
        // Names equal apart from case, such as "A.ini" and "a.ini", fall back to exact comparison,
        // which gives one fixed order.
        return la != lb ? la < lb : a < b;
    });
    if (names.size() > kMaxListedProfiles) names.resize(kMaxListedProfiles);
    return names;
}

}  // namespace panel::commands
