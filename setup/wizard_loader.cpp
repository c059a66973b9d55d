/*
 * Fills WizardData from the installer's surroundings: its own version and bitness, the Windows
 * version, the configuration beside the program, the uninstall entry built from it and the
 * per-user folder. LoadProgramFacts has to run first, because the other methods read
 * config.ProgramFolder, LanguageFolderName or userFolder, which it sets. The device-ID groups are
 * loaded from the program folder's configuration and exported to the registry. The per-user copy
 * then holds the chosen language as a profile value, and the setup texts come from one language
 * file picked by its folder name.
 */
#include "setup/wizard_loader.h"

#include "foundation/debug_trace.h"
#include "foundation/profile_values.h"
#include "foundation/system_helpers.h"
#include "setup/wizard_files.h"

namespace setup {
namespace {

constexpr const wchar_t* kDefaultProfileFileName = L"DefaultProfile.ini";
// The installer ships as a 32-bit program; its 64-bit build, a twin for the tests, runs only on
// 64-bit Windows and is no WOW64 process there.
#if defined(_WIN64)
constexpr bool kProcessIs64Bit = true;
#else
constexpr bool kProcessIs64Bit = false;
#endif

}  // namespace

void WizardLoader::LoadProgramFacts() {
    const std::wstring modulePath = api_.environment.ModulePath();
    std::wstring version;
    // If the version cannot be read, ownVersion stays empty; otherwise it is cut to
    // kOwnVersionLimit characters.
    if (foundation::GetFileVersionText(api_.environment, modulePath, version) ==
        foundation::file_version::kDone)
        data_.ownVersion = version.substr(0, kOwnVersionLimit);
    // A 64-bit build can only be running on 64-bit Windows; a 32-bit build has to ask whether it
    // runs under WOW64.
    data_.is64 = kProcessIs64Bit || foundation::IsWow64(api_.environment);
    // A failure only leaves a trace, and the wizard goes on with whatever the three fields then
    // hold.
    if (foundation::GetOsVersion(api_.environment, &data_.osFamily, &data_.osVersion,
                                 &data_.servicePack) != foundation::os_version::kDone)
        foundation::TraceFailure(api_.system, L"Get Windows Version FAIL!");
    foundation::LoadAudioConfig(api_, foundation::kAudioConfigFileName, modulePath, data_.config,
                                foundation::ConfigReader::Installer);
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;

    // The name is appended directly, so InstallFolder must end in a backslash; the one path serves
    // both as the uninstall command and as the icon.
    const std::wstring uninstaller = config.InstallFolder + config.UninstallFileName + L".exe";
    data_.uninstall = {kUninstallKeyPath, config.UninstallDisplayName,
                       uninstaller,       uninstaller,
                       data_.ownVersion,  config.Publisher};

    const std::wstring userConfig =
        foundation::UserConfigPath(api_.environment, config.InstallFolderName);
    // Keeps everything up to and including the last backslash, e.g. C:\U\App\AudioConfig.cfg gives
    // C:\U\App\; with no backslash rfind gives npos, npos + 1 wraps to 0 and userFolder stays
    // empty.
    if (!userConfig.empty()) data_.userFolder = userConfig.substr(0, userConfig.rfind(L'\\') + 1);
}

bool WizardLoader::LoadDeviceIdGroups() {
    // The && stops at the first failure, so when the USB group fails the HID group is neither
    // loaded nor exported.
    return LoadDeviceIdGroup(data_.usbGroup, foundation::kUsbGroupSection,
                             foundation::kUsbGroupDisplayName) == 0 &&
           LoadDeviceIdGroup(data_.hidGroup, foundation::kHidGroupSection,
                             foundation::kHidGroupDisplayName) == 0;
}

int WizardLoader::LoadDeviceIdGroup(foundation::CDeviceIdMgr& group, const std::wstring& section,
                                    const std::wstring& registryName) {
    if (group.LoadGroup(data_.config.ProgramFolder + foundation::kAudioConfigFileName, section) !=
        0)
        return 1;
    (void)group.ExportGroupToRegistry(registryName);
    return 0;
}

void WizardLoader::SeedUserFolder() {
    const std::wstring& folder = data_.userFolder;
    if (folder.empty()) return;  // no APPDATA: no per-user folder
    std::wstring first;
    // When the configuration is already the first plain file Find yields, the folder counts as
    // seeded and its existing copies are left as they are.
    if (FirstPlainFile(api_.files, folder, first) && first == foundation::kAudioConfigFileName)
        return;
    (void)api_.files.CreateFolder(WithoutTrailingSlash(folder));
    for (const wchar_t* file : {foundation::kAudioConfigFileName, kDefaultProfileFileName}) {
        const std::wstring target = folder + file;
        (void)api_.files.Copy(data_.config.ProgramFolder + file, target, false);
        (void)api_.files.SetAttributes(target, platform::attr::kNormal);
    }
}

std::wstring WizardLoader::ReadCurrentLanguage() const {
    return setup::ReadCurrentLanguage(api_, data_);
}

void WizardLoader::WriteCurrentLanguage(const std::wstring& folderName) {
    if (data_.userFolder.empty()) return;  // a bare file name would land in the Windows folder
    (void)foundation::WriteProfileValue(api_.profile,
                                        data_.userFolder + foundation::kAudioConfigFileName,
                                        kLanguageSection, kDefaultLanguageKey, folderName);
}

std::vector<foundation::LanguageEntry> WizardLoader::Languages() const {
    const std::wstring& program = data_.config.ProgramFolder;
    return foundation::ListLanguages(api_, program, program + foundation::kAudioConfigFileName,
                                     foundation::LanguageListFor::Installer);
}

std::wstring WizardLoader::LanguageFolder() const {
    return data_.config.ProgramFolder + data_.config.LanguageFolderName;
}

void WizardLoader::LoadTexts(const std::wstring& folderName) {
    // LanguageFolder has no trailing backslash, so one is added before the language file's path is
    // built.
    const std::wstring file = foundation::LanguageFilePath(LanguageFolder() + L"\\", folderName);
    // Every key from 0 to kSetupKeyCount - 1 is looked up under its key name in the same language
    // file.
    for (std::size_t i = 0; i < kSetupKeyCount; ++i) {
        const auto key = static_cast<SetupKey>(i);
        LoadSetupText(api_.profile, data_.texts[key], SetupKeyName(key), file);
    }
}

}  // namespace setup
