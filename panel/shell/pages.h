// Pages of the main window: which pictures and captions a page shows, the page buttons and
// the switch from one page to another.
#pragma once

namespace ui {
class TLabel;
}

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// The page buttons' pictures: button `index` (1, 3, 4, 5) its pressed record and MainLeftImage
// that page's side picture, the others their released record. Index 2 (3D) has no pictures.
void ShowPageButtons(model::PanelContext& form, int index);
// ShowPageButtons, and the page labels in the selected or normal colour of PageEQLabel's
// caption record.
void HighlightPageButton(model::PanelContext& form, int index);

// Shows the pictures and captions whose record has a file (or a caption text) and belongs to
// every page or to `page`, each control by the record of its current state; the test-beep
// switch only on the virtual 7.1 page with Bee = 1. The 3D page's pictures keep the visibility
// the skin gave them, and the hidden 3D page button and synchronisation controls stay hidden.
void ShowPage(model::PanelContext& form, int page);

// A press on a page caption (Tags 23..27), or on a page button's picture: without an active
// device the warning and nothing else; otherwise the page becomes current, the level capture
// runs only on the Mic page, the page is shown and its caption selected.
void OnLabelPageMouseDown(model::PanelContext& form, int tag);

// The language's warning that the device is not ready, in a message box.
void ShowWarning(model::PanelContext& form);

}  // namespace panel::shell
