// The wizard's own texts: sixteen entries of section "Setup" of a language's Language.ini.
// Each entry is a text followed by a colour, a second number, a font name, a font size and
// the bounds; a field is taken only when it is not empty, and a field once given stays given
// when another language is loaded.
#pragma once

#include <array>
#include <string>

#include "foundation/text_entry.h"
#include "platform/profile_strings.h"

namespace setup {

inline constexpr const wchar_t* kSetupSection = L"Setup";

// The keys in the order they are loaded.
enum class SetupKey {
    LabelBackBtn,
    LabelNextBtn,
    LabelFinishBtn,
    LabelCancelBtn,
    LabelSelectLang,
    LabelVersion,
    LabelAudioExt,
    LabelInstall,
    LabelReboot,
    LabelRebootRadioBtn,
    LabelNoRebootRadioBtn,
    LabelTitle,
    LabelWarning1,
    LabelWarning2,
    LabelWarning3,
    LabelWarning4,
};
inline constexpr std::size_t kSetupKeyCount = 16;

const wchar_t* SetupKeyName(SetupKey key);

// One entry: `colourUp` is the font colour, `colourDown` the second number (kept, unused).
using SetupText = foundation::TextEntry;

struct SetupTexts {
    std::array<SetupText, kSetupKeyCount> records;
    SetupText& operator[](SetupKey key) { return records[static_cast<std::size_t>(key)]; }
    const SetupText& operator[](SetupKey key) const {
        return records[static_cast<std::size_t>(key)];
    }
};

// Reads `key` from section "Setup" of `languageFile` into `record`: the text always (cut to
// 127 characters), the other fields when not empty. A field that is no integer raises the
// conversion error (ui::Error) after the fields before it were taken.
void LoadSetupText(platform::ProfileStrings& profile, SetupText& record, const std::wstring& key,
                   const std::wstring& languageFile);

}  // namespace setup
