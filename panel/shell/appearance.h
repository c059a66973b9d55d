// How the rest of the panel shows a state on the skinned window: a skin picture record on an
// image, a caption's normal or selected colour from its language record. The settings model
// and the speaker stage use these; the skin and language code of this folder keeps the
// records they read.
#pragma once

#include <string>

namespace ui {
class TImage;
class TLabel;
}  // namespace ui

namespace panel::frame {
class TAudioMainForm;
}

namespace panel::shell {

// Applies the current skin's picture record `key` (for example L"EQEQENImageDown") to
// `image`: its file, and position and size where the record gives them.
void ShowSkinPicture(frame::TAudioMainForm& form, ui::TImage& image, const std::wstring& key);
// True when the current skin's record `key` names a file.
bool SkinPictureGiven(const frame::TAudioMainForm& form, const std::wstring& key);
// Sets `label`'s font colour from its language caption record: the selected (second) colour
// or the normal (first) one.
void ShowCaptionColour(frame::TAudioMainForm& form, ui::TLabel& label, bool selected);

}  // namespace panel::shell
