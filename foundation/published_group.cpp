/*
 * Reads every value of HKLM\SOFTWARE\<displayName> in the 32-bit view, turns each string value
 * "pattern,token" into "pattern=token" and hands the list to the manager's LoadEntries, whose
 * result is returned.
 */
#include "foundation/published_group.h"

namespace foundation {

int LoadPublishedGroup(platform::Registry& registry, CDeviceIdMgr& manager,
                       const std::wstring& displayName) {
    using platform::RegRoot;
    using platform::RegView;
    const std::wstring key = L"SOFTWARE\\" + displayName;
    std::vector<std::wstring> names;
    // When the key cannot be listed, the manager is still given an empty list before kNoSection is
    // returned.
    if (registry.EnumValueNames(RegRoot::LocalMachine, key, RegView::Force32, names) !=
        platform::err::kSuccess) {
        (void)manager.LoadEntries({});
        return group_load::kNoSection;
    }
    std::vector<std::wstring> entries;
    for (const std::wstring& name : names) {
        platform::RegValue value;
        if (registry.QueryValue(RegRoot::LocalMachine, key, RegView::Force32, name, value) !=
                platform::err::kSuccess ||
            value.type != platform::regtype::kSz)
            continue;
        // Pattern "," token: a token is Base64 and a pattern holds no comma.
        std::wstring data = value.AsString();
        // The last comma splits, e.g. "P,T" gives "P=T".
        std::size_t comma = data.rfind(L',');
        if (comma == std::wstring::npos) continue;
        entries.push_back(data.substr(0, comma) + L"=" + data.substr(comma + 1));
    }
    return manager.LoadEntries(std::move(entries));
}

}  // namespace foundation
