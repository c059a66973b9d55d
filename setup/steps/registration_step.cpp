// Steps 3 and 4: the control panel and the uninstaller written to the install folder, the
// Run value, the uninstall entry and the Programs-menu shortcuts.
#include <algorithm>

#include "foundation/system_helpers.h"
#include "setup/install_steps.h"
#include "setup/steps/payloads.h"
#include "setup/wizard_files.h"

namespace setup {

// A missing payload returns before the install folder is created. A corrupt one still creates the
// folder, then reports kAppNotWritten. The shortcut and progress 70 follow only after the file and
// the Run value are written.
std::uint32_t InstallSteps::Install_Application() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    const std::wstring panel = config.InstallFolder + config.APPFileName + L".exe";
    platform::Bytes data;
    const PayloadLoad loaded = LoadPayload(api_, payload::kApp, data);
    if (loaded == PayloadLoad::Missing) return step_code::kAppPayloadMissing;
    (void)api_.files.CreateFolder(WithoutTrailingSlash(config.InstallFolder));
    if (loaded != PayloadLoad::Loaded ||
        foundation::WriteFileData(api_.files, panel, data) != foundation::write_file::kWritten)
        return step_code::kAppNotWritten;
    // The Run value's command is the quoted panel path followed by " -start".
    if (WriteRunKey(config.APPFileName, Quoted(panel) + L" -start") != 0)
        return step_code::kRunValueNotWritten;
    foundation::CreateShortcut(api_, config.ShortcutFolderName, panel, config.AppShortcutName);
    host_.PostProgress(70);
    return 0;
}

// The shortcut and the uninstall entry are made only once the uninstaller file is written.
// WriteUninstallKey's result is ignored, so the step returns 0 even when the entry fails.
std::uint32_t InstallSteps::Install_Uninstaller() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    const std::wstring uninstaller = config.InstallFolder + config.UninstallFileName + L".exe";
    if (const std::uint32_t failed =
            StepResult(WritePayload(api_, payload::kUninstall, uninstaller),
                       step_code::kUninstallerPayloadMissing, step_code::kUninstallerNotWritten))
        return failed;
    foundation::CreateShortcut(api_, config.ShortcutFolderName, uninstaller,
                               config.UninstallShortcutName);
    (void)WriteUninstallKey(data_.uninstall);
    host_.PostProgress(80);
    return 0;
}

// Returns 1 only when the Run key cannot be created. A failing SetValue still returns 0.
int InstallSteps::WriteRunKey(const std::wstring& name, const std::wstring& data) {
    using platform::RegRoot;
    using platform::RegView;
    if (api_.registry.CreateKey(RegRoot::LocalMachine, foundation::kRunKeyPath, RegView::Default) !=
        0)
        return 1;
    (void)api_.registry.SetValue(RegRoot::LocalMachine, foundation::kRunKeyPath, RegView::Default,
                                 name, platform::RegValue::String(data));
    return 0;
}

namespace {

// Bytes of the files below `folder` (no trailing backslash), its subfolders included.
std::uint64_t FolderBytes(platform::Files& files, const std::wstring& folder) {
    std::uint64_t bytes = 0;
    // "." and ".." are skipped, or the recursion would revisit the folder itself and its parent
    // without end.
    for (const platform::FindEntry& entry : files.Find(folder + L"\\*")) {
        if (entry.name == L"." || entry.name == L"..") continue;
        bytes += entry.IsFolder() ? FolderBytes(files, folder + L"\\" + entry.name) : entry.size;
    }
    return bytes;
}

std::uint64_t FileBytes(platform::Files& files, const std::wstring& path) {
    // A path matching nothing, a folder, or a pattern matching several entries all give 0.
    const std::vector<platform::FindEntry> found = files.Find(path);
    return found.size() == 1 && !found[0].IsFolder() ? found[0].size : 0;
}

}  // namespace

// What the installation puts on the disk: the programs it carries for this Windows and the
// product data beside the installer.
std::uint64_t InstallSteps::EstimateInstalledBytes() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    std::uint64_t bytes = 0;
    // Packed payloads count by their header's declared size, without unpacking. Missing payloads
    // add 0. The driver and service chosen match data_.is64.
    for (const Payload& carried :
         {payload::kApp, payload::kUninstall, data_.is64 ? payload::kDriver64 : payload::kDriver32,
          data_.is64 ? payload::kService64 : payload::kService32})
        bytes += PayloadFileSize(api_, carried);
    const std::wstring& source = config.ProgramFolder;
    for (const std::wstring& folder : {config.SkinFolderName, config.LanguageFolderName})
        bytes += FolderBytes(api_.files, source + folder);
    const std::wstring language = ReadCurrentLanguage(api_, data_);
    // The manual folder counts only when a current language is read.
    if (!language.empty()) bytes += FolderBytes(api_.files, source + kManualFolder + language);
    for (const std::wstring& file : {std::wstring(foundation::kAudioConfigFileName),
                                     config.InstallIconFileName, std::wstring(kBeeFileName)})
        bytes += FileBytes(api_.files, source + file);
    return bytes;
}

bool InstallSteps::WriteUninstallKey(const UninstallRecord& record) {
    using platform::RegRoot;
    using platform::RegView;
    platform::Registry& registry = api_.registry;
    // An existing key is reused; it is created only when opening fails.
    if (registry.OpenKey(RegRoot::LocalMachine, record.keyPath, RegView::Default) != 0 &&
        registry.CreateKey(RegRoot::LocalMachine, record.keyPath, RegView::Default) != 0)
        return false;
    // Stored with their terminating null; the uninstall command quoted so that Windows starts
    // the uninstaller and no program at a shorter path.
    const std::wstring command =
        !record.uninstallString.empty() && record.uninstallString.front() == L'"'
            ? record.uninstallString
            : Quoted(record.uninstallString);
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"DisplayName", record.displayName}, {L"UninstallString", command},
        {L"DisplayIcon", record.displayIcon}, {L"DisplayVersion", record.displayVersion},
        {L"Publisher", record.publisher},
    };
    for (const auto& [name, text] : values)
        (void)registry.SetValue(RegRoot::LocalMachine, record.keyPath, RegView::Default, name,
                                platform::RegValue::String(text));
    (void)registry.SetValue(
        RegRoot::LocalMachine, record.keyPath, RegView::Default, L"InstallLocation",
        platform::RegValue::String(WithoutTrailingSlash(data_.config.InstallFolder)));
    // In KiB, as Programs and Features shows it; no change or repair is offered.
    const std::uint64_t kib = (EstimateInstalledBytes() + 1023) / 1024;
    // Rounded up and clamped to a DWORD. For example, 1500 bytes gives (1500 + 1023) / 1024 = 2
    // KiB.
    const std::pair<const wchar_t*, std::uint32_t> numbers[] = {
        {L"EstimatedSize", static_cast<std::uint32_t>(std::min<std::uint64_t>(kib, 0xFFFFFFFF))},
        {L"NoModify", 1},
        {L"NoRepair", 1},
    };
    for (const auto& [name, number] : numbers)
        (void)registry.SetValue(RegRoot::LocalMachine, record.keyPath, RegView::Default, name,
                                platform::RegValue::Dword(number));
    // True whenever the key opened or was created, whatever the SetValue calls returned.
    return true;
}

}  // namespace setup
