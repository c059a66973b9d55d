// The installer started on a simulated machine as its entry starts it: the background form,
// then the wizard on its language page, its worker run inline. Framework errors pass through.
#pragma once

#include "platform/sim/sim_machine.h"
#include "setup/background_form.h"
#include "setup/setup_form.h"
#include "ui/application.h"

namespace testsupport {

inline setup::TMainForm& StartInstallerWizard(ui::TApplication& app,
                                              platform::sim::SimMachine& machine,
                                              platform::Platform& api) {
    auto& background = app.CreateForm<setup::TBackgroundForm>(api);
    setup::SetupOptions options;
    options.inlineWorker = true;
    auto& wizard = app.CreateForm<setup::TMainForm>(
        api, setup::InstallerPorts{machine.session(), machine.processes()}, background, options);
    background.SetWizard(&wizard);
    app.Run();
    return wizard;
}

}  // namespace testsupport
