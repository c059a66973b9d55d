// The installer's program entry above the platform: the background window (the application's
// main window), the wizard in front of it, the message loop, and the exception display for
// anything raised on the way (a missing icon ends the program before the loop).
#pragma once

#include "platform/platform.h"
#include "platform/session.h"
#include "setup/setup_form.h"
#include "ui/application.h"

namespace setup {

// Runs the installer on an application object; the result of the program (always 0).
int RunAudioPanelSetup(ui::TApplication& app, platform::Platform& api, InstallerPorts ports,
                       SetupOptions options = {});

}  // namespace setup
