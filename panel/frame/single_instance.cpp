#include "panel/frame/single_instance.h"

#include "foundation/audio_config.h"
#include "panel/frame/panel_request_run.h"
#include "panel/model/panel_state.h"

namespace panel::frame {

std::unique_ptr<platform::NamedMutex> ClaimSingleInstance(ui::TApplication& app,
                                                          platform::System& system,
                                                          const commands::PanelRequest& request) {
    const std::wstring title = app.Title();
    auto mutex = system.CreateNamedMutex(title);
    if (!mutex || !mutex->AlreadyExisted()) return mutex;
    mutex.reset();  // the second instance keeps no handle on the first one's mutex
    ui::Backend& backend = app.GetBackend();
    // Clear the own application window's text so that the search finds the first instance.
    backend.SetApplicationWindowText(nullptr);
    if (const std::uintptr_t first = backend.FindTopWindow(L"TApplication", title)) {
        if (!request.Empty()) {
            (void)HandOver(backend, first, request);
        } else if (backend.IsIconic(first)) {
            backend.ShowWindow(first, ui::ShowCommand::Restore);
        } else {
            backend.BringWindowToTop(first);
            backend.SetForegroundWindow(first);
        }
    }
    app.SetShowMainForm(false);
    app.Terminate();
    return nullptr;
}

bool HandToRunningPanel(ui::TApplication& app, platform::Platform& api,
                        const commands::PanelRequest& request) {
    if (request.Empty()) return false;
    foundation::AUDIO_CONFIG_DEFINE config;
    foundation::LoadAudioConfig(api, foundation::kAudioConfigFileName, api.environment.ModulePath(),
                                config, foundation::ConfigReader::ControlPanel);
    // The title the panel takes at start-up (a 32-character buffer).
    const std::wstring title = model::Bounded(config.InstallAppTitle, 31);
    const auto mutex = api.system.CreateNamedMutex(title);
    if (!mutex || !mutex->AlreadyExisted()) return false;  // this program claims it again
    ui::Backend& backend = app.GetBackend();
    if (const std::uintptr_t first = backend.FindTopWindow(L"TApplication", title))
        (void)HandOver(backend, first, WithFullProfilePath(api.environment, request));
    return true;
}

}  // namespace panel::frame
