#include "setup/finish_actions.h"

namespace setup {

void RebootNow(platform::Session& session) {
    const platform::Handle token = session.OpenOwnToken();
    if (token != 0) {
        if (const auto luid = session.LookupPrivilege(platform::kShutdownPrivilege))
            (void)session.EnablePrivilege(token, *luid);
        (void)session.CloseToken(token);
    }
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
    if (const auto process = session.ExecuteShell(request); process && *process != 0)
        (void)session.CloseProcess(*process);
}

}  // namespace setup
