/*
 * Runs the shell's start-up steps on the shared window state. ReadStartChoices fills in the
 * language and skin names and the old-version value, and StartAppearance uses them to read the
 * language and skin folders. StartAppearance runs its steps in start-up order.
 */
#include "panel/shell/start_appearance.h"

#include "foundation/audio_config.h"
#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "panel/model/panel_context.h"
#include "panel/model/program_config.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "panel/shell/tray_menus.h"
#include "ui/convert.h"

namespace panel::shell {

void ReadStartChoices(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    platform::Platform& api = form.Api();
    const std::wstring user =
        foundation::UserConfigPath(api.environment, s.Config.InstallFolderName);
    // Without a per-user path, or when the file's attributes cannot be read, both names are left
    // untouched.
    if (!user.empty() && api.files.GetAttributes(user)) {
        std::wstring language;
        std::wstring skin;
        (void)foundation::ReadIniString(api.profile, user, L"Language", L"DefaultLanguage",
                                        language);
        (void)foundation::ReadIniString(api.profile, user, L"Skin", L"DefaultSkin", skin);
        // The names pass through model::Bounded with kNameLimit before they are used in folder
        // paths.
        s.LanguageName = model::Bounded(language, model::kNameLimit);
        s.SkinName = model::Bounded(skin, model::kNameLimit);
    }
    // Lenient here, unlike the strict RegionCut read in StartAppearance: a missing or bad
    // OldVersion counts as 0.
    s.OldVersion =
        foundation::LenientToInt(model::ProgramConfigValue(form, L"Version", L"OldVersion"));
}

void StartAppearance(model::PanelContext& form) {
    model::MainFormState& s = form.State();
    s.LanguageCount = BuildLanguageMenu(form);
    s.SkinCount = BuildSkinMenu(form);
    ReadLanguage(form, s.LanguageName);
    ApplyCaptions(form);
    // The outline comes from the current SkinName's region file before the skin is read. ApplySkin
    // then shapes the window again from the audio configuration's RegionCut.
    if (ui::StrToInt(model::ProgramConfigValue(form, L"Skin", L"RegionCut")) != 0)
        ApplyRegion(form, RegionFile(form));
    ReadSkin(form, s.SkinName);
    ApplySkin(form);
    // The second caption pass runs after ApplySkin, so the captions are set last.
    ApplyCaptions(form);
}

}  // namespace panel::shell
