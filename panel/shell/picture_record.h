// One skin picture record onto one picture of the main window.
#pragma once

#include "panel/geometry/skin_records.h"

namespace ui {
class TImage;
}

namespace panel::model {
class PanelContext;
}

namespace panel::shell {

// A record with a file shows `image` with that picture from the current skin's folder, one
// without hides it; then the given left and top are set and the given width and height; with
// neither width nor height given the picture keeps its own size (auto-size). The record's page
// is not used here. A picture that cannot be loaded raises ui::Error.
void ApplyPictureRecord(model::PanelContext& form, const geometry::PictureRecord& record,
                        ui::TImage& image);

}  // namespace panel::shell
