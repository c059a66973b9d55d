// Reading a language's Language.ini into the global font defaults and the caption records.
#pragma once

#include <string>

#include "panel/model/caption_records.h"
#include "platform/profile_strings.h"

namespace panel::model {
class PanelContext;
struct MainFormState;
}  // namespace panel::model

namespace panel::shell {

// Offsets of the older layout (OldVersion not 0) for captions of a page's section.
inline constexpr int kOldVersionCaptionLeft = 196;
inline constexpr int kOldVersionCaptionTop = 52;

// AppFolder + LanguageFolderName + "\".
std::wstring LanguageRoot(const model::MainFormState& state);

// Reads `file`: the GlobalFont keys, then every caption key in order. The captions are
// cleared first. A number that is no integer raises ui::Error (Conversion) and ends the
// reading at that key; the records read before it (and that key's pieces before the bad one)
// stay.
void ReadLanguageFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                      model::LanguageRecords& language);

// ReadLanguageFile for the language folder `name`, into the window's records; the three
// device status texts follow the records read.
void ReadLanguage(model::PanelContext& form, const std::wstring& name);

}  // namespace panel::shell
