/*
 * Applies the current skin's picture records to images and the current language's caption colours
 * to labels. A label's record is found through its caption key, and a label that no key names
 * keeps its colour. SkinAppearance forwards to the free functions, and the sound model reaches
 * them through its Appearance interface.
 */
#include "panel/shell/appearance.h"

#include "panel/model/panel_context.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/picture_record.h"
#include "panel/shell/skin_reader.h"

namespace panel::shell {

void ShowSkinPicture(model::PanelContext& form, ui::TImage& image, const std::wstring& key) {
    ApplyPictureRecord(form, form.State().Skin.Picture(key), image);
}

bool SkinPictureGiven(const model::PanelContext& form, const std::wstring& key) {
    return form.State().Skin.Picture(key).Given();
}

void ShowCaptionColour(model::PanelContext& form, ui::TLabel& label, bool selected) {
    model::MainFormState& state = form.State();
    const std::wstring_view key = CaptionKeyOf(state, label.Name());
    if (key.empty()) return;
    model::CaptionRecord& record = state.Language.captions[std::wstring(key)];
    // The flag is inverted because ApplyCaptionColour takes true to mean the normal colour.
    ApplyCaptionColour(state.Language.global, record, label, !selected);
}

void SkinAppearance::ShowSkinPicture(model::PanelContext& panel, ui::TImage& image,
                                     const std::wstring& key) {
    shell::ShowSkinPicture(panel, image, key);
}

bool SkinAppearance::SkinPictureGiven(const model::PanelContext& panel, const std::wstring& key) {
    return shell::SkinPictureGiven(panel, key);
}

void SkinAppearance::ShowCaptionColour(model::PanelContext& panel, ui::TLabel& label,
                                       bool selected) {
    shell::ShowCaptionColour(panel, label, selected);
}

void SkinAppearance::ShowRowCaptionColour(model::PanelContext& panel, ui::TLabel& label,
                                          const std::wstring& rowLabel, bool selected) {
    // A selected row label takes its own record's selected colour. An unselected one takes the
    // normal colour of the record behind rowLabel, the row's first caption.
    if (selected) return shell::ShowCaptionColour(panel, label, true);
    model::MainFormState& state = panel.State();
    const std::wstring_view key = CaptionKeyOf(state, rowLabel);
    if (key.empty()) return;
    ApplyCaptionColour(state.Language.global, state.Language.captions[std::wstring(key)], label,
                       true);
}

void SkinAppearance::LoadLinkModePicture(model::PanelContext& panel, ui::TImage& image,
                                         const std::wstring& key) {
    const std::wstring& file = panel.State().Skin.Picture(key).file;
    if (file.empty()) return;  // no picture for this mode: the old one stays
    // Unlike ShowSkinPicture, this loads only the file, from the skin folder's 3D subfolder, and
    // never moves or resizes the image.
    image.LoadPicture(SkinFolder(panel.State()) + L"3D\\" + file);
}

}  // namespace panel::shell
