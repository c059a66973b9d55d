#include "panel/commands/profile_list.h"

#include <algorithm>
#include <cwctype>

#include "panel/commands/panel_request.h"

namespace panel::commands {
namespace {

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

bool IsProfileName(const std::wstring& name) {
    const std::wstring lower = Lower(name);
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
        const std::wstring la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    if (names.size() > kMaxListedProfiles) names.resize(kMaxListedProfiles);
    return names;
}

}  // namespace panel::commands
