// How the sound controls show a state on the skinned window: a skin picture record on an
// image and a caption's normal or selected colour. The window shell's records answer these
// (panel/shell/skin_appearance.h); tests put an appearance of their own in its place.
#pragma once

#include <string>

namespace ui {
class TImage;
class TLabel;
}  // namespace ui

namespace panel::model {

class PanelContext;

class Appearance {
  public:
    virtual ~Appearance() = default;
    virtual void ShowSkinPicture(PanelContext& panel, ui::TImage& image,
                                 const std::wstring& key) = 0;
    virtual bool SkinPictureGiven(const PanelContext& panel, const std::wstring& key) = 0;
    virtual void ShowCaptionColour(PanelContext& panel, ui::TLabel& label, bool selected) = 0;
    // A label of a button row: its own selected colour, or the normal colour of the caption
    // record that label `rowLabel` shows (the first of the row).
    virtual void ShowRowCaptionColour(PanelContext& panel, ui::TLabel& label,
                                      const std::wstring& rowLabel, bool selected) = 0;
    // Loads the file that record `key` names from the skin's subfolder "3D" straight into
    // `image` (the link-mode pictures), leaving its place and size.
    virtual void LoadLinkModePicture(PanelContext& panel, ui::TImage& image,
                                     const std::wstring& key) = 0;
};

}  // namespace panel::model
