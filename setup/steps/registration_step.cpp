// Steps 3 and 4: the control panel and the uninstaller written to the install folder, the
// Run value, the uninstall entry and the Programs-menu shortcuts.
#include "foundation/system_helpers.h"
#include "setup/install_steps.h"
#include "setup/steps/payloads.h"
#include "setup/wizard_files.h"

namespace setup {

std::uint32_t InstallSteps::Install_Application() {
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    const std::wstring panel = config.InstallFolder + config.APPFileName + L".exe";
    const auto data =
        foundation::LoadResourceData(api_.resources, payload::kApp.number, payload::kApp.type);
    if (data.empty()) return step_code::kAppPayloadMissing;
    (void)api_.files.CreateFolder(WithoutTrailingSlash(config.InstallFolder));
    if (foundation::WriteFileData(api_.files, panel, data) != foundation::write_file::kWritten)
        return step_code::kAppNotWritten;
    if (WriteRunKey(config.APPFileName, Quoted(panel) + L" -start") != 0)
        return step_code::kRunValueNotWritten;
    foundation::CreateShortcut(api_, config.ShortcutFolderName, panel, config.AppShortcutName);
    host_.PostProgress(70);
    return 0;
}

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

bool InstallSteps::WriteUninstallKey(const UninstallRecord& record) {
    using platform::RegRoot;
    using platform::RegView;
    platform::Registry& registry = api_.registry;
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
    return true;
}

}  // namespace setup
