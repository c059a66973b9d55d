/*
 * Finds the About dialog among the application's components and fills it from the current language
 * and skin, then shows it modally. The text colour is adjusted for the dialog's standard face. The
 * version line shows only when the program file's version can be read.
 */
#include "panel/shell/about_window.h"

#include "foundation/system_helpers.h"
#include "panel/model/panel_context.h"
#include "panel/shell/about_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/picture_record.h"
#include "panel/shell/readable_colour.h"

namespace panel::shell {

// Returns the first TAboutForm among the application's components, in creation order.
TAboutForm* FindAboutForm(model::PanelContext& form) {
    ui::TApplication& app = form.MainWindow().App();
    for (std::size_t i = 0; i < app.ComponentCount(); ++i) {
        if (auto* about = dynamic_cast<TAboutForm*>(&app.Component(i))) return about;
    }
    return nullptr;
}

void ShowAbout(model::PanelContext& form) {
    TAboutForm* about = FindAboutForm(form);
    if (about == nullptr) return;
    model::MainFormState& s = form.State();
    about->SetCaption(s.Language.Caption(L"LabelMenu3").entry.text);
    ApplyCaptionRecord(form, s.Language.captions[L"LabelAbout"], *about->AboutLabel, true);
    // The dialog has the standard face, not the skin's dark pictures the colour is made for.
    about->AboutLabel->SetFontColor(ReadableOn(about->AboutLabel->Font().color, ui::kClBtnFace));
    // The version line copies the colour and the scaled size just set on AboutLabel, so these
    // lines must follow the adjustment above.
    about->VersionLabel->SetFontColor(about->AboutLabel->Font().color);
    about->VersionLabel->SetFontSize(about->AboutLabel->Font().size);  // scaled for the screen
    std::wstring version;
    const bool known =
        foundation::GetFileVersionText(form.Api().environment, form.Api().environment.ModulePath(),
                                       version) == foundation::file_version::kDone;
    // Without a readable version the caption is cleared and the label hidden, so no bare "Version
    // " prefix shows.
    about->VersionLabel->SetCaption(known ? L"Version " + version : std::wstring());
    about->VersionLabel->SetVisible(known);
    ApplyPictureRecord(form, s.Skin.aboutLogo, *about->LOGOVYImage);
    about->ShowModal();
}

}  // namespace panel::shell
