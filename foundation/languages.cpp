/*
 * Builds the language root from the configuration's LanguageFolderName, lists the root's direct
 * subfolders in case-insensitive order with display names from the MultiLanguageFolderMap section,
 * and finds a list position for the current language. LanguageRoot gives the root that
 * ListLanguages searches and that LanguageFilePath extends; CurrentLanguageIndex searches the list
 * that ListLanguages returns.
 */
#include "foundation/languages.h"

#include <algorithm>

#include "foundation/profile_values.h"
#include "platform/text.h"

namespace foundation {

namespace {
constexpr const wchar_t* kLanguageMapSection = L"MultiLanguageFolderMap";
}  // namespace

std::wstring LanguageRoot(platform::ProfileStrings& profile, const std::wstring& programFolder,
                          const std::wstring& configPath) {
    // Stays empty when the key is missing or empty, since ReadProfileValue then leaves it
    // untouched; the root is then the program folder plus a bare backslash, e.g. "C:\App\" becomes
    // "C:\App\\".
    std::wstring folderName;
    (void)ReadProfileValue(profile, configPath, L"Language", L"LanguageFolderName", folderName);
    return programFolder + folderName + L"\\";
}

std::vector<LanguageEntry> ListLanguages(platform::Platform& api, const std::wstring& programFolder,
                                         const std::wstring& configPath, LanguageListFor who) {
    const std::wstring root = LanguageRoot(api.profile, programFolder, configPath);
    // The folder names are the subfolders of the root itself, so that a parent folder that
    // happens to carry the language folder's name is never mistaken for a language.
    std::vector<std::wstring> folders;
    for (const platform::FindEntry& entry : api.files.Find(root + L"*")) {
        // The search also reports files and the "." and ".." entries; only real subfolders become
        // languages.
        if (!entry.IsFolder() || entry.name == L"." || entry.name == L"..") continue;
        folders.push_back(entry.name);
    }
    std::sort(folders.begin(), folders.end(), [](const std::wstring& a, const std::wstring& b) {
        return platform::text::LessNoCase(a, b);
    });
    std::vector<LanguageEntry> list;
    for (const std::wstring& folder : folders) {
        std::wstring display;
        (void)ReadProfileValue(api.profile, configPath, kLanguageMapSection, folder, display);
        // The control panel keeps a folder that has no map entry, with an empty display name.
        if (who == LanguageListFor::Installer && display.empty()) continue;
        list.push_back({folder, display});
    }
    return list;
}

std::wstring LanguageFilePath(const std::wstring& languageRoot, const std::wstring& folderName) {
    return languageRoot + folderName + L"\\Language.ini";
}

int CurrentLanguageIndex(const std::vector<LanguageEntry>& list, const std::wstring& current) {
    if (list.empty()) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].folderName == current) return static_cast<int>(i);
    // The comparison is exact, so "german" does not find "German" and falls back to the first
    // entry.
    return 0;
}

}  // namespace foundation
