// How the sound controls show a state on the skinned window: a skin picture record on an
// image and a caption's normal or selected colour. The window shell's records answer these
// (panel/shell/appearance.h); tests put an appearance of their own in its place.
#pragma once

#include <string>

namespace ui {
class TImage;
class TLabel;
}  // namespace ui

namespace panel::frame {
class TAudioMainForm;
}

namespace panel::sound {

using frame::TAudioMainForm;

class Appearance {
  public:
    virtual ~Appearance() = default;
    virtual void ShowSkinPicture(TAudioMainForm& form, ui::TImage& image,
                                 const std::wstring& key) = 0;
    virtual bool SkinPictureGiven(const TAudioMainForm& form, const std::wstring& key) = 0;
    virtual void ShowCaptionColour(TAudioMainForm& form, ui::TLabel& label, bool selected) = 0;
    // A label of a button row: its own selected colour, or the normal colour of the caption
    // record that label `rowLabel` shows (the first of the row).
    virtual void ShowRowCaptionColour(TAudioMainForm& form, ui::TLabel& label,
                                      const std::wstring& rowLabel, bool selected) = 0;
    // Loads the file that record `key` names from the skin's subfolder "3D" straight into
    // `image` (the link-mode pictures), leaving its place and size.
    virtual void LoadLinkModePicture(TAudioMainForm& form, ui::TImage& image,
                                     const std::wstring& key) = 0;
};

// The appearance in use: the one set last, else the window shell's.
Appearance& CurrentAppearance();
// Puts `appearance` in place (nullptr: back to the window shell's); returns the previous one.
Appearance* SetAppearance(Appearance* appearance);

// Shorthands through the current appearance; a missing control is left alone.
void ShowPicture(TAudioMainForm& form, const std::wstring& image, const std::wstring& key);
bool PictureGiven(const TAudioMainForm& form, const std::wstring& key);
void ShowColour(TAudioMainForm& form, const std::wstring& label, bool selected);

}  // namespace panel::sound
