#include "panel/shell/start_appearance.h"

#include "foundation/audio_config.h"
#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "panel/frame/device_presence.h"
#include "panel/frame/main_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "panel/shell/tray_menus.h"
#include "ui/convert.h"

namespace panel::shell {

void ReadStartChoices(frame::TAudioMainForm& form) {
    frame::MainFormState& s = form.State();
    platform::Platform& api = form.Api();
    const std::wstring user =
        foundation::UserConfigPath(api.environment, s.Config.InstallFolderName);
    if (!user.empty() && api.files.GetAttributes(user)) {
        std::wstring language;
        std::wstring skin;
        (void)foundation::ReadIniString(api.profile, user, L"Language", L"DefaultLanguage",
                                        language);
        (void)foundation::ReadIniString(api.profile, user, L"Skin", L"DefaultSkin", skin);
        s.LanguageName = frame::Bounded(language, frame::kNameLimit);
        s.SkinName = frame::Bounded(skin, frame::kNameLimit);
    }
    s.OldVersion =
        foundation::LenientToInt(frame::ProgramConfigValue(form, L"Version", L"OldVersion"));
}

void StartAppearance(frame::TAudioMainForm& form) {
    frame::MainFormState& s = form.State();
    s.LanguageCount = BuildLanguageMenu(form);
    s.SkinCount = BuildSkinMenu(form);
    ReadLanguage(form, s.LanguageName);
    ApplyCaptions(form);
    if (ui::StrToInt(frame::ProgramConfigValue(form, L"Skin", L"RegionCut")) != 0)
        ApplyRegion(form, RegionFile(form));
    ReadSkin(form, s.SkinName);
    ApplySkin(form);
    ApplyCaptions(form);
}

}  // namespace panel::shell
