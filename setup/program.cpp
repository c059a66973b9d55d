/*
 * Creates the background form first and then the wizard that refers to it. It links the background
 * back to the wizard and runs the message loop. Any exception is handed to the application's
 * display, and the result is 0 in every case.
 */
#include "setup/program.h"

#include "setup/background_form.h"

namespace setup {

int RunAudioPanelSetup(ui::TApplication& app, platform::Platform& api, InstallerPorts ports,
                       SetupOptions options) {
    app.SetTitle(kSetupTitle);
    try {
        auto& background = app.CreateForm<TBackgroundForm>(api);
        auto& wizard = app.CreateForm<TMainForm>(api, ports, background, std::move(options));
        background.SetWizard(&wizard);
        app.Run();
    } catch (...) {
        app.HandleException();
    }
    return 0;
}

}  // namespace setup
