#include "panel/shell/about_window.h"

#include "panel/frame/about_form.h"
#include "panel/frame/main_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/picture_record.h"

namespace panel::shell {

frame::TAboutForm* FindAboutForm(frame::TAudioMainForm& form) {
    ui::TApplication& app = form.App();
    for (std::size_t i = 0; i < app.ComponentCount(); ++i) {
        if (auto* about = dynamic_cast<frame::TAboutForm*>(&app.Component(i))) return about;
    }
    return nullptr;
}

void ShowAbout(frame::TAudioMainForm& form) {
    frame::TAboutForm* about = FindAboutForm(form);
    if (about == nullptr) return;
    frame::MainFormState& s = form.State();
    about->SetCaption(s.Language.Caption(L"LabelMenu3").entry.text);
    ApplyCaptionRecord(form, s.Language.captions[L"LabelAbout"], *about->AboutLabel, true);
    ApplyPictureRecord(form, s.Skin.aboutLogo, *about->LOGOVYImage);
    about->ShowModal();
}

}  // namespace panel::shell
