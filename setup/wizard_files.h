// Small file look-ups that the wizard and the install steps share: the first plain file of a
// folder and the language chosen in the per-user configuration copy.
#pragma once

#include <string>

#include "platform/platform.h"
#include "setup/wizard_data.h"

namespace setup {

// Where the per-user configuration keeps the chosen language.
inline constexpr const wchar_t* kLanguageSection = L"Language";
inline constexpr const wchar_t* kDefaultLanguageKey = L"DefaultLanguage";
// Beside the installer and in the install folder: the test sound, and the manuals' folder with
// one folder per language.
inline constexpr const wchar_t* kBeeFileName = L"bee.wav";
inline constexpr const wchar_t* kManualFolder = L"Manual\\";

// "\"" + path + "\"": a path as a command line's program name, so that Windows never takes
// a shorter path (up to a space) for the program.
std::wstring Quoted(const std::wstring& path);
// Without one trailing backslash (the form CreateDirectoryW takes).
std::wstring WithoutTrailingSlash(std::wstring folder);

// The first name in `folder` (with its trailing backslash) that is neither a folder nor begins
// with "."; false when there is none or the search fails.
bool FirstPlainFile(platform::Files& files, const std::wstring& folder, std::wstring& name);

// "DefaultLanguage" of section "Language" in the per-user AudioConfig.cfg; empty without a
// per-user folder.
std::wstring ReadCurrentLanguage(platform::Platform& api, const WizardData& data);

}  // namespace setup
