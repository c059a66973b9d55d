// How the sound controls show a state: through the appearance the main window gives
// (model::Appearance), a missing control left alone.
#pragma once

#include <string>

namespace panel::model {
class PanelContext;
}

namespace panel::sound {

void ShowPicture(model::PanelContext& form, const std::wstring& image, const std::wstring& key);
bool PictureGiven(const model::PanelContext& form, const std::wstring& key);
void ShowColour(model::PanelContext& form, const std::wstring& label, bool selected);

}  // namespace panel::sound
