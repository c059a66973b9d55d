/*
 * Loads the uninstaller's texts in the language the user chose. The language name comes from the
 * per-user configuration, or else from the configuration in the install folder. The texts come
 * from the Uninstall section of that language's Language.ini. Every text keeps its English default
 * unless that file supplies it.
 */
#include "companions/uninstall/uninstall_texts.h"

#include "foundation/plain_file_name.h"
#include "foundation/profile_values.h"

namespace companions::uninstall {
namespace {

constexpr const wchar_t* kSection = L"Uninstall";

std::wstring ChosenLanguage(platform::Platform& api,
                            const foundation::AUDIO_CONFIG_DEFINE& config) {
    std::wstring name;
    // The per-user file comes first, so a language chosen in the control panel overrides the
    // installed default.
    for (const std::wstring& file :
         {foundation::UserConfigPath(api.environment, config.InstallFolderName),
          config.InstallFolder + foundation::kAudioConfigFileName}) {
        // A return of 0 counts as success, and the first file that has the value decides.
        if (foundation::ReadProfileValue(api.profile, file, L"Language", L"DefaultLanguage",
                                         name) == 0)
            return name;
    }
    return name;
}

// "\n" (a backslash and an n) becomes a line break.
std::wstring WithLineBreaks(std::wstring text) {
    // The search resumes one character after the single break just written. For example, "a\\nb"
    // becomes "a", a line break, then "b".
    for (std::size_t at = text.find(L"\\n"); at != std::wstring::npos;
         at = text.find(L"\\n", at + 1))
        text.replace(at, 2, L"\n");
    return text;
}

}  // namespace

UninstallTexts LoadUninstallTexts(platform::Platform& api,
                                  const foundation::AUDIO_CONFIG_DEFINE& config) {
    UninstallTexts texts;
    const std::wstring language = ChosenLanguage(api, config);
    // Both names become parts of the path below, so a name holding separators or ".." could point
    // outside the language folder; such a name leaves every text in English.
    if (!foundation::IsPlainFileName(language) ||
        !foundation::IsPlainFileName(config.LanguageFolderName))
        return texts;
    const std::wstring file =
        config.InstallFolder + config.LanguageFolderName + L"\\" + language + L"\\Language.ini";
    // Each key is paired with the field it fills, so one loop reads all seven texts.
    const std::pair<const wchar_t*, std::wstring*> keys[] = {
        {L"LabelConfirm", &texts.confirm},
        {L"LabelRemoved", &texts.removed},
        {L"LabelRemovedExceptSteps", &texts.removedExceptSteps},
        {L"LabelRestartToFinish", &texts.restartToFinish},
        {L"LabelPanelStillRunning", &texts.panelStillRunning},
        {L"LabelRemovedAtRestart", &texts.removedAtRestart},
        {L"LabelDataKeptIn", &texts.dataKeptIn},
    };
    for (const auto& [key, text] : keys) {
        std::wstring value;
        // A key that cannot be read leaves its field at the default.
        if (foundation::ReadProfileValue(api.profile, file, kSection, key, value) == 0)
            *text = WithLineBreaks(value);
    }
    return texts;
}

}  // namespace companions::uninstall
