#include "panel/shell/appearance.h"

#include "panel/frame/main_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/picture_record.h"

namespace panel::shell {

void ShowSkinPicture(frame::TAudioMainForm& form, ui::TImage& image, const std::wstring& key) {
    ApplyPictureRecord(form, form.State().Skin.Picture(key), image);
}

bool SkinPictureGiven(const frame::TAudioMainForm& form, const std::wstring& key) {
    return form.State().Skin.Picture(key).Given();
}

void ShowCaptionColour(frame::TAudioMainForm& form, ui::TLabel& label, bool selected) {
    frame::MainFormState& state = form.State();
    const std::wstring_view key = CaptionKeyOf(state, label.Name());
    if (key.empty()) return;
    CaptionRecord& record = state.Language.captions[std::wstring(key)];
    ApplyCaptionColour(state.Language.global, record, label, !selected);
}

}  // namespace panel::shell
