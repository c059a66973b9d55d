/*
 * Applies one skin picture record to one picture. The record shows and loads it or hides it, then
 * sets its position and size.
 */
#include "panel/shell/picture_record.h"

#include "panel/model/panel_context.h"
#include "panel/shell/skin_reader.h"

namespace panel::shell {

void ApplyPictureRecord(model::PanelContext& form, const geometry::PictureRecord& record,
                        ui::TImage& image) {
    if (record.Given()) {
        image.Show();
        image.LoadPicture(SkinFolder(form.State()) + record.file);
    } else {
        image.Hide();
    }
    if (record.hasLeft) image.SetLeft(record.left);
    if (record.hasTop) image.SetTop(record.top);
    // Auto-size is switched off before the given sizes are set so they are kept; with only one
    // dimension given, the other keeps its current value.
    image.SetAutoSize(false);
    if (record.hasWidth) image.SetWidth(record.width);
    if (record.hasHeight) image.SetHeight(record.height);
    if (!record.hasWidth && !record.hasHeight) image.SetAutoSize(true);
}

}  // namespace panel::shell
