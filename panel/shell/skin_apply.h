// Applying the current skin to the main window: every picture, the page buttons, the page
// separators and the window's shape.
#pragma once

#include <string>

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// Every picture record onto its control (two-state controls by their current state), the
// level meter empty, the page buttons for the current page, then the window's outline (with
// RegionCut) or its size from MainFormImage's picture. A picture that cannot be loaded raises
// ui::Error and ends the application at that control.
void ApplySkin(model::PanelContext& form);

// The window outline from a region data file: the window takes the bounding rectangle's right
// and bottom as its size and the rectangles as its region, then the client size of
// MainFormImage's picture. A file that cannot be read raises ui::Error (FileOpen) and the
// window keeps its shape.
void ApplyRegion(model::PanelContext& form, const std::wstring& file);

// The skin's MainForm_Frame.rgn.
std::wstring RegionFile(const model::PanelContext& form);

}  // namespace panel::shell
