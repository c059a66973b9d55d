// The languages of a program: one folder per language below the language root, each named in
// the configuration file with a display name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace foundation {

struct LanguageEntry {
    std::wstring folderName;
    std::wstring displayName;  // from MultiLanguageFolderMap; empty when missing
};

// The control panel keeps every folder; the installer only folders with a display name.
enum class LanguageListFor { ControlPanel, Installer };

// Program folder + LanguageFolderName (from the configuration file) + "\".
std::wstring LanguageRoot(platform::ProfileStrings& profile, const std::wstring& programFolder,
                          const std::wstring& configPath);

// The direct subfolders of the language root in list-box order (sorted by name without regard
// to case), with their display names. A missing root gives an empty list.
std::vector<LanguageEntry> ListLanguages(platform::Platform& api, const std::wstring& programFolder,
                                         const std::wstring& configPath, LanguageListFor who);

// Language root + folderName + "\Language.ini".
std::wstring LanguageFilePath(const std::wstring& languageRoot, const std::wstring& folderName);

// Index of the entry whose folder name equals `current` exactly; the first entry (0) when none
// does; -1 for an empty list.
int CurrentLanguageIndex(const std::vector<LanguageEntry>& list, const std::wstring& current);

}  // namespace foundation
