// The panel as a user starts it: the product installed on its own simulated machine, the device
// plugged in, and the main window (with About) created on the headless backend, shown and its
// start-up's messages handled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame::testing {

struct RunningPanel {
    // `deviceMessages`: the device's messages reach the window as they are sent; without it a
    // test hands them over itself. `arguments`: the program's command line after its name.
    // `prepare`: what the user and the machine did before the panel starts (after the install).
    explicit RunningPanel(PanelOptions options = {}, bool deviceMessages = true,
                          const std::wstring& arguments = L"",
                          const std::function<void(RunningPanel&)>& prepare = {})
        : api(machine.platform()), backend(machine.files()) {
        Install(machine);
        if (prepare) prepare(*this);
        machine.environment().SetProgram(kProgram, arguments);
        if (deviceMessages)
            machine.device().ConnectMessages([this](platform::Handle window, std::uint32_t message,
                                                    std::uintptr_t wParam, std::intptr_t lParam) {
                return backend.PostWindowMessage(window, message, wParam, lParam);
            });
        machine.device().Plug();
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(DefaultTitle(kProgram));
        form = &app->CreateForm<TAudioMainForm>(api, options);
        app->CreateForm<shell::TAboutForm>();
        app->Run();
    }
    ~RunningPanel() { app.reset(); }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TAudioMainForm* form = nullptr;
};

}  // namespace panel::frame::testing
