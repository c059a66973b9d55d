// One control panel per session: a named mutex titled with the application title. A second
// instance brings the first one forward (restores it when minimised), or hands it the request
// of its command line, and ends without showing.
#pragma once

#include <memory>

#include "panel/commands/panel_request.h"
#include "platform/system.h"
#include "ui/application.h"

namespace panel::frame {

// The mutex to keep for the whole run, or none when another instance runs (the application
// then terminates without showing its main form).
std::unique_ptr<platform::NamedMutex> ClaimSingleInstance(
    ui::TApplication& app, platform::System& system, const commands::PanelRequest& request = {});

}  // namespace panel::frame
