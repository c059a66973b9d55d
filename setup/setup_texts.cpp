/*
 * Maps each SetupKey to its ini key name and reads one entry into a record. The raw value is split
 * into pieces and parsed into the record's fields. A bad piece is converted again so that the
 * conversion error is raised.
 */
#include "setup/setup_texts.h"

#include <vector>

#include "foundation/profile_values.h"
#include "foundation/split_text.h"
#include "ui/convert.h"

namespace setup {
namespace {

// The order must match the SetupKey enum, because SetupKeyName indexes this array by the enum's
// value.
constexpr const wchar_t* kKeyNames[kSetupKeyCount] = {
    L"LabelBackBtn",    L"LabelNextBtn",        L"LabelFinishBtn",        L"LabelCancelBtn",
    L"LabelSelectLang", L"LabelVersion",        L"LabelAudioExt",         L"LabelInstall",
    L"LabelReboot",     L"LabelRebootRadioBtn", L"LabelNoRebootRadioBtn", L"LabelTitle",
    L"LabelWarning1",   L"LabelWarning2",       L"LabelWarning3",         L"LabelWarning4",
};

}  // namespace

const wchar_t* SetupKeyName(SetupKey key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

void LoadSetupText(platform::ProfileStrings& profile, SetupText& record, const std::wstring& key,
                   const std::wstring& languageFile) {
    std::wstring value;
    (void)foundation::ReadProfileValue(profile, languageFile, kSetupSection, key, value);
    std::vector<std::wstring> pieces;
    foundation::SplitList(value, pieces);
    const std::size_t bad =
        foundation::ParseTextEntry(pieces, record, foundation::kInstallerEntryFields);
    // ParseTextEntry answers 0 when every piece is valid, or otherwise a 1-based position; for
    // example, 3 selects pieces[2], whose conversion raises.
    if (bad != 0) (void)ui::StrToInt(pieces.at(bad - 1));  // raises the conversion error
}

}  // namespace setup
