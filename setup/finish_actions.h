// What Finish does on the wizard's last page: restart Windows now, or start the installed
// control panel.
#pragma once

#include "foundation/audio_config.h"
#include "platform/session.h"

namespace setup {

// The shutdown privilege enabled on the process token (when it can be had), then a reboot.
void RebootNow(platform::Session& session);
// The installed control panel started through the shell, without waiting for it.
void StartInstalledPanel(platform::Session& session, const foundation::AUDIO_CONFIG_DEFINE& config);

}  // namespace setup
