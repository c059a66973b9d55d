// Requests of the command line (a profile, an EQ preset, a room effect): carried out by the
// panel that starts with them, or handed by a second instance to the running panel.
#pragma once

#include <cstdint>

#include "panel/commands/panel_request.h"
#include "platform/environment.h"
#include "ui/ui.h"

namespace panel::frame {

class TAudioMainForm;

// The request with its profile as a full path: a running panel has its own current folder, so
// a profile named relative to this program's folder must not reach it as it stands.
commands::PanelRequest WithFullProfilePath(platform::Environment& environment,
                                           commands::PanelRequest request);
// Carries the request out as the user would: the preset and effect through their buttons'
// press handlers, the profile as the Load dialog loads it (only with the device present). A
// profile that cannot be read shows a message and changes nothing.
void CarryOut(TAudioMainForm& form, const commands::PanelRequest& request);
// A WM_COPYDATA for the main form: our record is carried out (result 1); anything else is
// refused whole (result 0, nothing changed).
void ReceiveRequest(TAudioMainForm& form, ui::Message& message);
// The second instance's part: the request as bytes to the first instance's window; false when
// it did not take it.
bool HandOver(ui::Backend& backend, std::uintptr_t firstWindow,
              const commands::PanelRequest& request);

}  // namespace panel::frame
