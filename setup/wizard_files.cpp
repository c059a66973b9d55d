/*
 * Helpers for quoting a command line, trimming a folder path, finding the first plain file of a
 * folder and reading the chosen language from the per-user configuration copy.
 */
#include "setup/wizard_files.h"

#include "foundation/profile_values.h"

namespace setup {

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::wstring WithoutTrailingSlash(std::wstring folder) {
    // Only one backslash is dropped, so a folder ending in two keeps one; an empty string stays
    // empty.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

bool FirstPlainFile(platform::Files& files, const std::wstring& folder, std::wstring& name) {
    // The pattern is appended directly, so folder must already end in a backslash; the first entry
    // Find returns that passes the filter wins.
    for (const platform::FindEntry& entry : files.Find(folder + L"*.*")) {
        if (entry.name.empty() || entry.name[0] == L'.' || entry.IsFolder()) continue;
        name = entry.name;
        return true;
    }
    return false;
}

std::wstring ReadCurrentLanguage(platform::Platform& api, const WizardData& data) {
    std::wstring name;
    if (data.userFolder.empty()) return name;  // no per-user copy to read
    (void)foundation::ReadProfileValue(api.profile,
                                       data.userFolder + foundation::kAudioConfigFileName,
                                       kLanguageSection, kDefaultLanguageKey, name);
    return name;
}

}  // namespace setup
