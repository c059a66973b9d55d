// Connects the main window's pictures, captions, RESET buttons and tray menus to the shell's
// handlers.
#pragma once

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// Press and release of the tagged buttons and their captions, the page captions, the RESET
// clicks. Called once while the window is built.
void WireShellEvents(model::PanelContext& form);

}  // namespace panel::shell
