/*
 * Carries out the wizard's finish choices: a reboot after trying to enable the shutdown privilege,
 * or a launch of the installed panel.
 */
#include "setup/finish_actions.h"

namespace setup {
namespace {

void EnableShutdownPrivilege(platform::Session& session) {
    const platform::TokenHandle token(session, session.OpenOwnToken());
    // Without a token or the privilege's LUID nothing is enabled, but RebootNow still requests the
    // reboot.
    if (!token) return;
    if (const auto luid = session.LookupPrivilege(platform::kShutdownPrivilege))
        (void)session.EnablePrivilege(token.get(), *luid);
}

}  // namespace

void RebootNow(platform::Session& session) {
    EnableShutdownPrivilege(session);
    (void)session.RequestSessionEnd(platform::exit_windows::kReboot, 0);
}

void StartInstalledPanel(platform::Session& session,
                         const foundation::AUDIO_CONFIG_DEFINE& config) {
    const std::wstring panel = config.InstallFolder + config.APPFileName + L".exe";
    platform::ShellExecuteRequest request;
    request.mask = platform::shell_mask::kNoCloseProcess | platform::shell_mask::kFlagNoUi;
    request.file = panel;
    request.parameters = panel;
    request.show = 0;
    if (const auto process = session.ExecuteShell(request)) {
        // The handle object ends with this block while the panel keeps running.
        const platform::ShellProcessHandle started(session, *process);  // not waited for
    }
}

}  // namespace setup
