// One control panel per session: a named mutex titled with the application title. A second
// instance brings the first one forward (restores it when minimised), or hands it the request
// of its command line, and ends without showing.
#pragma once

#include <memory>

#include "panel/commands/panel_request.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "ui/application.h"

namespace panel::frame {

// The mutex to keep for the whole run, or none when another instance runs (the application
// then terminates without showing its main form).
std::unique_ptr<platform::NamedMutex> ClaimSingleInstance(
    ui::TApplication& app, platform::System& system, const commands::PanelRequest& request = {});

// Before this program starts up: a request for a panel that already runs goes to it at once.
// Starting up and shutting down here would write this program's own state to the shared
// device, and undo the request. True when a panel runs (the request went to its window, when
// it has one yet): this program then ends. The panel's title, and so its mutex, come from
// the configuration file beside the program.
bool HandToRunningPanel(ui::TApplication& app, platform::Platform& api,
                        const commands::PanelRequest& request);

}  // namespace panel::frame
