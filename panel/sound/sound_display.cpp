/*
 * Thin adapters from control names to the form's appearance. Each finds the named image or label
 * and hands it to form.Look() with a skin key or a selected flag. A name with no control of that
 * type does nothing.
 */
#include "panel/sound/sound_display.h"

#include "panel/model/appearance.h"
#include "panel/model/panel_context.h"

namespace panel::sound {

void ShowPicture(model::PanelContext& form, const std::wstring& image, const std::wstring& key) {
    if (auto* control = model::Find<ui::TImage>(form, image))
        form.Look().ShowSkinPicture(form, *control, key);
}

bool PictureGiven(const model::PanelContext& form, const std::wstring& key) {
    return form.Look().SkinPictureGiven(form, key);
}

void ShowColour(model::PanelContext& form, const std::wstring& label, bool selected) {
    if (auto* control = model::Find<ui::TLabel>(form, label))
        form.Look().ShowCaptionColour(form, *control, selected);
}

}  // namespace panel::sound
