/*
 * Removes an installation: RunUninstaller reads the AudioConfig.cfg beside the running module and
 * touches nothing unless NamesAreSafe accepts its names. It then loads the uninstall texts, asks
 * for confirmation unless /S or /Silent is given, runs the removal and reports the result in one
 * closing message. The removal is Steps::Run, a fixed sequence of steps that each add failures to
 * a shared Outcome without ending the sequence. The Outcome also gathers paths left to the next
 * restart, whether a device restart is still pending, whether the panel still runs, and the
 * per-user data folder. FinalMessage turns that Outcome into the closing text.
 */
#include "companions/uninstall/uninstall.h"

#include "companions/uninstall/uninstall_steps.h"
#include "foundation/debug_trace.h"
#include "foundation/device_filter_attach.h"
#include "foundation/device_restart_handover.h"
#include "foundation/install_names.h"
#include "foundation/panel_exit.h"
#include "foundation/plain_file_name.h"
#include "foundation/published_group.h"
#include "foundation/system_helpers.h"
#include "platform/text.h"

namespace companions::uninstall {

namespace {

using platform::RegRoot;
using platform::RegView;

using foundation::kDriverName;
using foundation::kReferenceId;
using foundation::kServiceName;

// The driver's service key, deleted as a whole tree by RemoveDriver.
const std::wstring kDriverKey =
    std::wstring(L"SYSTEM\\CurrentControlSet\\Services\\") + kDriverName;

// Holds references only, so api, reboot, processes and config must outlive the object; Uninstall
// builds it and runs it once.
class Steps {
  public:
    Steps(platform::Platform& api, platform::RebootRemoval& reboot, platform::Processes& processes,
          const foundation::AUDIO_CONFIG_DEFINE& config)
        : api_(api), reboot_(reboot), processes_(processes), config_(config) {}

    Outcome Run() {
        foundation::TraceEnter(api_.system, L"Uninstall::Run");
        // The user folder is found first, while the configuration's names are all still at hand,
        // for the final message.
        outcome_.userFolder = UserFolder();
        // The panel is asked to end before any of its files are deleted, so they can go at once
        // instead of at the restart.
        AskPanelToExit();
        // The service goes first: running, it would put the driver back on each device that
        // the detach restarts. Its program stays until the devices are restarted, since on
        // 64-bit Windows it is what restarts them.
        RemoveService();
        DetachDriver();
        RemoveServiceProgram();
        RemoveDriver();
        RemoveInstalledFiles();
        RemoveRegistration();
        RemoveShortcuts();
        RemoveGroups();
        // Last, because the install folder can be removed only once everything else in it is gone.
        RemoveSelf();
        return outcome_;
    }

  private:
    // Each recorded failure becomes a line of the final message and makes RunUninstaller return
    // kSomeStepsFailed.
    void Fail(const std::wstring& what) {
        foundation::TraceFailure(api_.system, what);
        outcome_.failures.push_back(what);
    }
    // Deletes now, or at the next restart when the file is in use.
    void DeleteFileOrLater(const std::wstring& path) {
        // When deleting now does not succeed, the path is scheduled for the next restart and
        // listed in atReboot. Only when scheduling fails too is it a failure.
        if (DeleteFileIfThere(api_.files, path)) return;
        if (reboot_.DeleteAtReboot(path) == platform::err::kSuccess)
            outcome_.atReboot.push_back(path);
        else
            Fail(L"Could not delete " + path);
    }

    std::wstring UserFolder() {
        // The directory of the per-user configuration, with its trailing backslash:
        // "C:\A\B\AudioConfig.cfg" gives "C:\A\B\". A path without any backslash gives an empty
        // string, and the final message then names no folder.
        std::wstring config =
            foundation::UserConfigPath(api_.environment, config_.InstallFolderName);
        std::size_t slash = config.rfind(L'\\');
        return slash == std::wstring::npos ? std::wstring() : config.substr(0, slash + 1);
    }

    // A running control panel closes itself on its exit message; its files can go once it
    // has ended. One that does not end in time leaves them to the next restart.
    void AskPanelToExit() {
        // A panel that does not end is not a failure, only traced; its files that are in use then
        // go to the reboot list.
        outcome_.panelStillRunning = !foundation::AskPanelToEnd(api_.system, config_.APPFileName);
        if (outcome_.panelStillRunning)
            foundation::TraceFailure(api_.system, L"The control panel did not end");
    }

    void RemoveService() {
        switch (StopAndDeleteService(api_, kServiceName)) {
            case service_removal::kNoManager:
                Fail(L"The service control manager could not be opened (Soundwarden)");
                break;
            case service_removal::kDidNotStop:
                Fail(L"The service Soundwarden did not stop");
                break;
            case service_removal::kNotDeleted:
                Fail(L"The service Soundwarden could not be deleted");
                break;
            // Any other result is taken as success.
            default:
                break;
        }
    }

    void RemoveServiceProgram() {
        // The native system folder, not the 32-bit view of it.
        foundation::RedirectionOff native(api_.environment, foundation::IsWow64(api_.environment));
        // Assumes NativeSystemFolder ends with a backslash, since the name is appended directly.
        DeleteFileOrLater(config_.NativeSystemFolder + kServiceName + L".exe");
    }

    // The installer published the group; its own copy of the configuration is the fall-back.
    bool LoadGroup(foundation::CDeviceIdMgr& group) {
        // The group the installer published in the registry is tried first.
        if (foundation::LoadPublishedGroup(api_.registry, group,
                                           foundation::kUsbGroupDisplayName) ==
            foundation::group_load::kLoaded)
            return true;
        // The fall-back path appends the file name directly, so InstallFolder must end with a
        // backslash.
        return group.LoadGroup(config_.InstallFolder + foundation::kAudioConfigFileName,
                               foundation::kUsbGroupSection) == foundation::group_load::kLoaded;
    }

    void DetachDriver() {
        foundation::CDeviceIdMgr group(api_);
        // Without a group, no device can be matched, so the whole detach is skipped.
        if (!LoadGroup(group)) {
            Fail(L"No device-ID group: Xfilt was not taken off the devices");
            return;
        }
        foundation::DetachSummary summary = foundation::DetachFilterFromMatchingDevices(
            api_.deviceList, platform::devclass::kHidClass, kReferenceId, group, kDriverName);
        if (!summary.listed)
            Fail(L"The device list could not be read: Xfilt may still be attached");
        // Nothing is left unrestarted, so no restart is pending.
        if (summary.notRestarted == 0) return;
        // Windows refuses this 32-bit program the restart on 64-bit Windows: the 64-bit
        // service program restarts the matching devices instead.
        const bool handedOver =
            foundation::IsWow64(api_.environment) &&
            foundation::RestartDevicesThroughService(
                api_, processes_, config_.NativeSystemFolder) == foundation::handover::kRestarted;
        // On 32-bit Windows, or when the handover fails, the restart stays pending. That is not a
        // failure: it only adds the restart hint to the final message.
        outcome_.restartPending = !handedOver;
    }

    void RemoveDriver() {
        (void)StopAndDeleteService(api_, kDriverName);  // when the manager knows the driver
        // The key is deleted whatever the service manager did, so the registry loses the driver's
        // service entry either way.
        if (!DeleteKeyTree(api_.registry, RegRoot::LocalMachine, kDriverKey, RegView::Default))
            Fail(L"The driver's service key Xfilt could not be deleted");
        // The native system folder, not the 32-bit view of it.
        foundation::RedirectionOff native(api_.environment, foundation::IsWow64(api_.environment));
        DeleteFileOrLater(config_.NativeSystemFolder + L"drivers\\" + kDriverName + L".sys");
    }

    // File names come from the configuration, which NamesAreSafe has checked as plain names.
    void RemoveInstalledFiles() {
        const std::wstring& folder = config_.InstallFolder;
        for (const std::wstring& name :
             {config_.APPFileName + L".exe", std::wstring(foundation::kAudioConfigFileName),
              config_.InstallIconFileName, std::wstring(L"bee.wav")})
            DeleteFileOrLater(folder + name);
        for (const std::wstring& tree :
             {config_.SkinFolderName, config_.LanguageFolderName, std::wstring(L"Manual")})
            if (!DeleteTree(api_.files, folder + tree)) Fail(L"Could not delete " + folder + tree);
        // No redirection change here: in a WOW64 process, this System32 path leads to SysWOW64.
        DeleteFileOrLater(config_.System32Folder + foundation::kUpdatePackageFileName);
    }

    void RemoveRegistration() {
        platform::RegValue run;
        // The value is queried first, so a value that is absent is not a failure; only a failed
        // delete of an existing value is.
        if (api_.registry.QueryValue(RegRoot::LocalMachine, foundation::kRunKeyPath,
                                     RegView::Default, config_.APPFileName,
                                     run) == platform::err::kSuccess &&
            api_.registry.DeleteValue(RegRoot::LocalMachine, foundation::kRunKeyPath,
                                      RegView::Default,
                                      config_.APPFileName) != platform::err::kSuccess)
            Fail(L"The autostart value could not be deleted");
        if (!DeleteKeyTree(api_.registry, RegRoot::LocalMachine, foundation::kUninstallKeyPath,
                           RegView::Default))
            Fail(L"The uninstall entry could not be deleted");
    }

    void RemoveShortcuts() {
        auto programs = api_.environment.FolderPath(platform::csidl::kCommonPrograms);
        if (!programs) {
            Fail(L"The Programs menu folder is unknown: the shortcuts stay");
            return;
        }
        // The folder the installer made: a plain name (NamesAreSafe) below the Programs menu.
        const std::wstring folder = *programs + L"\\" + config_.ShortcutFolderName;
        for (const std::wstring& name : {config_.AppShortcutName, config_.UninstallShortcutName,
                                         config_.UserManualShortcutName}) {
            // An empty name means no shortcut was made under it.
            if (name.empty()) continue;
            // The installer made no shortcut of such a name; deleting it could reach anywhere.
            if (!foundation::IsPlainFileName(name)) {
                Fail(L"The shortcut name \"" + name + L"\" is no plain file name: nothing deleted");
                continue;
            }
            // Each shortcut is the plain name plus ".lnk", directly inside the folder.
            if (!DeleteFileIfThere(api_.files, folder + L"\\" + name + L".lnk"))
                Fail(L"Could not delete the shortcut " + name);
        }
        // The folder goes only when nothing else is in it (an empty folder's removal).
        if (api_.files.Exists(folder)) (void)api_.files.RemoveFolder(folder);
        // Checked again after the removal attempt: a folder still there, because other files
        // remain in it or for any other reason, is a failure.
        if (api_.files.Exists(folder)) Fail(L"The shortcut folder is not empty: " + folder);
    }

    // Both published device-ID groups are deleted as trees under SOFTWARE in the default view.
    void RemoveGroups() {
        for (const wchar_t* name :
             {foundation::kUsbGroupDisplayName, foundation::kHidGroupDisplayName})
            if (!DeleteKeyTree(api_.registry, RegRoot::LocalMachine,
                               L"SOFTWARE\\" + std::wstring(name), RegView::Default))
                Fail(L"The key SOFTWARE\\" + std::wstring(name) + L" could not be deleted");
    }

    // The running uninstaller cannot delete itself: it and its folder go at the next restart.
    void RemoveSelf() {
        const std::wstring self = api_.environment.ModulePath();
        std::wstring folder = config_.InstallFolder;
        // The trailing backslash is dropped, so the folder is removed and scheduled under its own
        // path, which is the form the reboot list records.
        if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
        for (const std::wstring& path : {self, folder}) {
            if (!api_.files.Exists(path)) continue;
            // An empty folder is removed at once. One that still holds the running uninstaller is
            // scheduled, after the uninstaller itself so that the file comes before its folder.
            if (path == folder && (api_.files.RemoveFolder(path) == platform::err::kSuccess))
                continue;
            if (reboot_.DeleteAtReboot(path) == platform::err::kSuccess)
                outcome_.atReboot.push_back(path);
            else
                Fail(L"Could not remove " + path);
        }
    }

    platform::Platform& api_;
    platform::RebootRemoval& reboot_;
    platform::Processes& processes_;
    const foundation::AUDIO_CONFIG_DEFINE& config_;
    Outcome outcome_;
};

// Compares without regard to case; any single matching argument makes the whole run silent.
bool IsSilentSwitch(const std::wstring& argument) {
    return platform::text::EqualsNoCase(argument, L"/S") ||
           platform::text::EqualsNoCase(argument, L"/Silent");
}

}  // namespace

// Checks only these six names. The shortcut names are checked one by one in RemoveShortcuts, so a
// bad shortcut name costs only that shortcut.
bool NamesAreSafe(const foundation::AUDIO_CONFIG_DEFINE& config) {
    for (const std::wstring* name :
         {&config.InstallFolderName, &config.APPFileName, &config.SkinFolderName,
          &config.LanguageFolderName, &config.InstallIconFileName, &config.ShortcutFolderName})
        if (!foundation::IsPlainFileName(*name)) return false;
    // The three folders must be known, since every path the steps build starts from one of them.
    return !config.InstallFolder.empty() && !config.NativeSystemFolder.empty() &&
           !config.System32Folder.empty();
}

Outcome Uninstall(platform::Platform& api, platform::RebootRemoval& reboot,
                  platform::Processes& processes, const foundation::AUDIO_CONFIG_DEFINE& config) {
    // Runs all the steps without any prompt; the caller decides what to show.
    return Steps(api, reboot, processes, config).Run();
}

std::wstring FinalMessage(const Outcome& outcome, const UninstallTexts& texts) {
    // The message is built in a fixed order: the headline, a "- " line for each failure, then the
    // restart hint, the panel note, the reboot note and the data folder, each after a blank line.
    // For example, one failure with a pending restart gives removedExceptSteps, "\n- <failure>",
    // then "\n\n" with restartToFinish, then "\n\n" with dataKeptIn, a space and the folder.
    std::wstring text = outcome.failures.empty() ? texts.removed : texts.removedExceptSteps;
    for (const std::wstring& failure : outcome.failures)
        text += L"\n- " + failure;
    if (outcome.restartPending) text += L"\n\n" + texts.restartToFinish;
    if (outcome.panelStillRunning) text += L"\n\n" + texts.panelStillRunning;
    if (!outcome.atReboot.empty()) text += L"\n\n" + texts.removedAtRestart;
    if (!outcome.userFolder.empty()) text += L"\n\n" + texts.dataKeptIn + L" " + outcome.userFolder;
    return text;
}

int RunUninstaller(platform::Platform& api, platform::RebootRemoval& reboot,
                   platform::Processes& processes, Prompts& prompts) {
    bool silent = false;
    // The switch may stand anywhere among the arguments.
    for (const std::wstring& argument : api.environment.Arguments())
        silent = silent || IsSilentSwitch(argument);
    foundation::AUDIO_CONFIG_DEFINE config;
    // The result is not checked here; NamesAreSafe decides whether what was read is usable.
    foundation::LoadAudioConfig(api, foundation::kAudioConfigFileName, api.environment.ModulePath(),
                                config, foundation::ConfigReader::Installer);
    // Falls back to a plain caption when the configuration gives no title, for instance when it
    // could not be read.
    std::wstring caption =
        config.UninstallAppTitle.empty() ? L"Uninstall" : config.UninstallAppTitle;
    if (!NamesAreSafe(config)) {
        // Without the installation's own names nothing can be removed safely.
        foundation::TraceFailure(api.system, L"Uninstall: no usable AudioConfig.cfg");
        // A silent run only returns the code; only the trace records the missing configuration.
        if (!silent)
            prompts.Inform(
                L"The installation's configuration (AudioConfig.cfg) is missing or "
                L"damaged beside the uninstaller. Nothing was removed.",
                caption, true);
        return exit_code::kNoConfiguration;
    }
    // Read before the uninstall removes the language files.
    const UninstallTexts texts = LoadUninstallTexts(api, config);
    // Declining returns before any step, so nothing is changed.
    if (!silent && !prompts.Confirm(texts.confirm, caption)) return exit_code::kCancelled;
    Outcome outcome = Uninstall(api, reboot, processes, config);
    // The dialog is marked as failed when at least one step failed; a pending restart alone does
    // not count.
    if (!silent) prompts.Inform(FinalMessage(outcome, texts), caption, !outcome.failures.empty());
    return outcome.failures.empty() ? exit_code::kDone : exit_code::kSomeStepsFailed;
}

}  // namespace companions::uninstall
