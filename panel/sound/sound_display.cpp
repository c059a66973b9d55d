#include "panel/sound/sound_display.h"

#include "panel/frame/main_form.h"
#include "panel/shell/appearance.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/skin_reader.h"

namespace panel::sound {

namespace {

// The window shell's records: the current skin's pictures and the language's captions.
class ShellAppearance final : public Appearance {
  public:
    void ShowSkinPicture(TAudioMainForm& form, ui::TImage& image,
                         const std::wstring& key) override {
        shell::ShowSkinPicture(form, image, key);
    }
    bool SkinPictureGiven(const TAudioMainForm& form, const std::wstring& key) override {
        return shell::SkinPictureGiven(form, key);
    }
    void ShowCaptionColour(TAudioMainForm& form, ui::TLabel& label, bool selected) override {
        shell::ShowCaptionColour(form, label, selected);
    }
    void ShowRowCaptionColour(TAudioMainForm& form, ui::TLabel& label, const std::wstring& rowLabel,
                              bool selected) override {
        if (selected) return shell::ShowCaptionColour(form, label, true);
        frame::MainFormState& state = form.State();
        const std::wstring_view key = shell::CaptionKeyOf(state, rowLabel);
        if (key.empty()) return;
        shell::ApplyCaptionColour(state.Language.global, state.Language.captions[std::wstring(key)],
                                  label, true);
    }
    void LoadLinkModePicture(TAudioMainForm& form, ui::TImage& image,
                             const std::wstring& key) override {
        const std::wstring& file = form.State().Skin.Picture(key).file;
        if (file.empty()) return;  // no picture for this mode: the old one stays
        image.LoadPicture(shell::SkinFolder(form.State()) + L"3D\\" + file);
    }
};

Appearance* current = nullptr;

}  // namespace

Appearance& CurrentAppearance() {
    static ShellAppearance shellRecords;
    return current != nullptr ? *current : shellRecords;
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
