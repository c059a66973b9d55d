// The configuration record both programs fill from the program copy of AudioConfig.cfg at
// start, with the standard folders and the 32-bit-on-64-bit facts.
#pragma once

#include <string>

#include "platform/platform.h"

namespace foundation {

inline constexpr const wchar_t* kAudioConfigFileName = L"AudioConfig.cfg";

struct AUDIO_CONFIG_DEFINE {
    std::wstring ProgramFileName;
    std::wstring ProgramFolder;  // trailing backslash
    std::wstring LanguageFolderName;
    std::wstring SkinFolderName;
    std::wstring ProgramFilesFolder;  // trailing backslash
    std::wstring InstallAppTitle;
    std::wstring InstallIconFileName;
    std::wstring InstallFolderName;
    std::wstring ShortcutFolderName;
    std::wstring AppShortcutName;
    std::wstring UninstallAppTitle;
    std::wstring UninstallIconFileName;
    std::wstring UninstallShortcutName;
    std::wstring Publisher;
    std::wstring UninstallDisplayName;
    std::wstring InstallFolder;       // Program Files + InstallFolderName + "\"
    std::wstring System32Folder;      // the 32-bit system folder, trailing backslash
    std::wstring NativeSystemFolder;  // trailing backslash
    std::wstring APPFileName;
    std::wstring UninstallFileName;
    // Installer only.
    std::wstring UserManualShortcutName;
    std::wstring DeviceActiveIconFileName;
    std::wstring DeviceUnactiveIconFileName;
    std::wstring TrayIconRestorOn;
    std::wstring DebugLevelApplication;
    std::wstring DebugLevelService;
};

// Which program loads: the installer reads more keys and traces its source.
enum class ConfigReader { ControlPanel, Installer };

// Fills `record` from the program folder of `programPath` + `fileName`; no result.
void LoadAudioConfig(platform::Platform& api, const std::wstring& fileName,
                     const std::wstring& programPath, AUDIO_CONFIG_DEFINE& record,
                     ConfigReader reader);

inline constexpr std::size_t kEnvironmentValueLimit = 255;  // a 256-character buffer

// APPDATA + "\" + installFolderName + "\AudioConfig.cfg"; empty when APPDATA is unset, empty or
// does not fit its buffer.
std::wstring UserConfigPath(platform::Environment& env, const std::wstring& installFolderName);

}  // namespace foundation
