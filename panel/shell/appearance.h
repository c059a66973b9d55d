// How a state shows on the skinned window: a skin picture record on an image, a caption's
// normal or selected colour from its language record. The buttons of this folder use these,
// and the main window hands them to the sound model as its appearance (SkinAppearance).
#pragma once

#include <string>

#include "panel/model/appearance.h"

namespace panel::shell {

// Applies the current skin's picture record `key` (for example L"EQEQENImageDown") to
// `image`: its file, and position and size where the record gives them.
void ShowSkinPicture(model::PanelContext& form, ui::TImage& image, const std::wstring& key);
// True when the current skin's record `key` names a file.
bool SkinPictureGiven(const model::PanelContext& form, const std::wstring& key);
// Sets `label`'s font colour from its language caption record: the selected (second) colour
// or the normal (first) one.
void ShowCaptionColour(model::PanelContext& form, ui::TLabel& label, bool selected);

// The sound controls' appearance: these records, and for a button row and the link-mode
// pictures the records of the row's first caption and of the skin's subfolder "3D".
class SkinAppearance final : public model::Appearance {
  public:
    void ShowSkinPicture(model::PanelContext& panel, ui::TImage& image,
                         const std::wstring& key) override;
    bool SkinPictureGiven(const model::PanelContext& panel, const std::wstring& key) override;
    void ShowCaptionColour(model::PanelContext& panel, ui::TLabel& label, bool selected) override;
    void ShowRowCaptionColour(model::PanelContext& panel, ui::TLabel& label,
                              const std::wstring& rowLabel, bool selected) override;
    void LoadLinkModePicture(model::PanelContext& panel, ui::TImage& image,
                             const std::wstring& key) override;
};

}  // namespace panel::shell
