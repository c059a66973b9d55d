/*
 * Loads the program's audio configuration into an AUDIO_CONFIG_DEFINE and builds its user
 * configuration path. LoadAudioConfig splits the program path into file name and folder, then
 * reads each table entry from the configuration file in that folder. It skips installer-only
 * entries for other readers, and gives the installer default debug levels. It then derives the
 * Program Files, install and system folders, turning off WOW64 file system redirection while it
 * reads the native one. UserConfigPath puts the file under the user's APPDATA folder.
 */
#include "foundation/audio_config.h"

#include "foundation/debug_trace.h"
#include "foundation/profile_values.h"
#include "foundation/system_helpers.h"

namespace foundation {

namespace {

// Program Files paths of 260 characters or more leave ProgramFilesFolder and InstallFolder unset.
constexpr std::size_t kFolderLimit = 260;

struct KeyField {
    const wchar_t* section;
    const wchar_t* key;
    // The member pointer lets one loop fill each field from its section and key.
    std::wstring AUDIO_CONFIG_DEFINE::*field;
    bool installerOnly;
};

constexpr KeyField kKeys[] = {
    {L"Language", L"LanguageFolderName", &AUDIO_CONFIG_DEFINE::LanguageFolderName, false},
    {L"Skin", L"SkinFolderName", &AUDIO_CONFIG_DEFINE::SkinFolderName, false},
    {L"Install", L"InstallAppTitle", &AUDIO_CONFIG_DEFINE::InstallAppTitle, false},
    {L"Install", L"InstallIconFileName", &AUDIO_CONFIG_DEFINE::InstallIconFileName, false},
    {L"Install", L"InstallFolderName", &AUDIO_CONFIG_DEFINE::InstallFolderName, false},
    {L"Install", L"ShortcutFolderName", &AUDIO_CONFIG_DEFINE::ShortcutFolderName, false},
    {L"Install", L"AppShortcutName", &AUDIO_CONFIG_DEFINE::AppShortcutName, false},
    {L"Install", L"APPFileName", &AUDIO_CONFIG_DEFINE::APPFileName, false},
    {L"Install", L"UserManualShortcutName", &AUDIO_CONFIG_DEFINE::UserManualShortcutName, true},
    {L"Uninstall", L"UninstallAppTitle", &AUDIO_CONFIG_DEFINE::UninstallAppTitle, false},
    {L"Uninstall", L"UninstallIconFileName", &AUDIO_CONFIG_DEFINE::UninstallIconFileName, false},
    {L"Uninstall", L"UninstallShortcutName", &AUDIO_CONFIG_DEFINE::UninstallShortcutName, false},
    {L"Uninstall", L"Publisher", &AUDIO_CONFIG_DEFINE::Publisher, false},
    {L"Uninstall", L"UninstallDisplayName", &AUDIO_CONFIG_DEFINE::UninstallDisplayName, false},
    {L"Uninstall", L"UninstallFileName", &AUDIO_CONFIG_DEFINE::UninstallFileName, false},
    {L"Application", L"DeviceActiveIconFileName", &AUDIO_CONFIG_DEFINE::DeviceActiveIconFileName,
     true},
    {L"Application", L"DeviceUnactiveIconFileName",
     &AUDIO_CONFIG_DEFINE::DeviceUnactiveIconFileName, true},
    {L"Application", L"TrayIconRestorOn", &AUDIO_CONFIG_DEFINE::TrayIconRestorOn, true},
    {L"DebugLevel", L"Application", &AUDIO_CONFIG_DEFINE::DebugLevelApplication, true},
    {L"DebugLevel", L"Service", &AUDIO_CONFIG_DEFINE::DebugLevelService, true},
};

// An empty folder stays empty: "C:\Apps" becomes "C:\Apps\", and "C:\" is unchanged.
std::wstring WithBackslash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
    return folder;
}

std::wstring SystemFolder32(platform::Environment& env, bool wow64) {
    int csidl = (wow64 ? platform::csidl::kSystemX86 : platform::csidl::kSystem) |
                platform::csidl::kFlagCreate;
    std::optional<std::wstring> folder = env.FolderPath(csidl);
    // An unknown folder gives an empty string rather than a lone backslash.
    return folder ? *folder + L"\\" : std::wstring();
}

std::wstring NativeSystemFolder(platform::Environment& env, bool wow64) {
    if (!wow64) return env.SystemDirectory() + L"\\";
    std::uintptr_t old = 0;
    // The saved state is restored only when disabling succeeded, so `old` holds a real value when
    // it is passed back.
    bool disabled = DisableFsRedirection(env, old);
    std::wstring folder = env.SystemDirectory();
    if (disabled) RevertFsRedirection(env, old);
    return folder + L"\\";
}

}  // namespace

void LoadAudioConfig(platform::Platform& api, const std::wstring& fileName,
                     const std::wstring& programPath, AUDIO_CONFIG_DEFINE& record,
                     ConfigReader reader) {
    const bool installer = reader == ConfigReader::Installer;
    // "C:\App\tool.exe" gives "tool.exe" and "C:\App\". With no backslash, the whole path is the
    // file name, the folder is empty and the configuration path is just `fileName`.
    std::size_t slash = programPath.rfind(L'\\');
    record.ProgramFileName =
        slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
    record.ProgramFolder =
        slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
    const std::wstring configPath = record.ProgramFolder + fileName;
    if (installer) {
        TraceValue(api.system, L"SourceAppFileName", record.ProgramFileName);
        TraceValue(api.system, L"SourceFolderFullPath", record.ProgramFolder);
    }

    for (const KeyField& entry : kKeys) {
        if (entry.installerOnly && !installer) continue;
        (void)ReadProfileValue(api.profile, configPath, entry.section, entry.key,
                               record.*entry.field);
    }
    if (installer) {
        // Only the installer gets "0" for a debug level that is missing or empty.
        if (record.DebugLevelApplication.empty()) record.DebugLevelApplication = L"0";
        if (record.DebugLevelService.empty()) record.DebugLevelService = L"0";
    }

    std::optional<std::wstring> programFiles =
        api.environment.FolderPath(platform::csidl::kProgramFiles);
    if (programFiles && programFiles->size() < kFolderLimit) {
        record.ProgramFilesFolder = WithBackslash(*programFiles);
        // Always ends in a backslash; with an empty InstallFolderName this gives
        // ProgramFilesFolder plus an extra backslash.
        record.InstallFolder = record.ProgramFilesFolder + record.InstallFolderName + L"\\";
    }

    const bool wow64 = IsWow64(api.environment);
    record.System32Folder = SystemFolder32(api.environment, wow64);
    record.NativeSystemFolder = NativeSystemFolder(api.environment, wow64);
}

std::wstring UserConfigPath(platform::Environment& env, const std::wstring& installFolderName) {
    std::optional<std::wstring> appData = env.GetVariable(L"APPDATA");
    // A missing, empty or over-long APPDATA gives an empty path, so callers must check for empty.
    if (!appData || appData->empty() || appData->size() > kEnvironmentValueLimit) return {};
    return *appData + L"\\" + installFolderName + L"\\" + kAudioConfigFileName;
}

}  // namespace foundation
