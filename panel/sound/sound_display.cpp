#include "panel/sound/sound_display.h"

#include "panel/frame/main_form.h"

namespace panel::sound {

namespace {

// Until the window shell keeps skin and language records, nothing is shown: no picture
// record names a file and the captions keep their colours.
class NoRecords final : public Appearance {
  public:
    void ShowSkinPicture(TAudioMainForm&, ui::TImage&, const std::wstring&) override {}
    bool SkinPictureGiven(const TAudioMainForm&, const std::wstring&) override { return false; }
    void ShowCaptionColour(TAudioMainForm&, ui::TLabel&, bool) override {}
    void LoadLinkModePicture(TAudioMainForm&, ui::TImage&, const std::wstring&) override {}
};

Appearance* current = nullptr;

}  // namespace

Appearance& CurrentAppearance() {
    static NoRecords shell;
    return current != nullptr ? *current : shell;
}

Appearance* SetAppearance(Appearance* appearance) {
    Appearance* previous = current;
    current = appearance;
    return previous;
}

void ShowPicture(TAudioMainForm& form, const std::wstring& image, const std::wstring& key) {
    if (auto* control = frame::Find<ui::TImage>(form, image))
        CurrentAppearance().ShowSkinPicture(form, *control, key);
}

bool PictureGiven(const TAudioMainForm& form, const std::wstring& key) {
    return CurrentAppearance().SkinPictureGiven(form, key);
}

void ShowColour(TAudioMainForm& form, const std::wstring& label, bool selected) {
    if (auto* control = frame::Find<ui::TLabel>(form, label))
        CurrentAppearance().ShowCaptionColour(form, *control, selected);
}

}  // namespace panel::sound
