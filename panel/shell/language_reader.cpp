/*
 * Reads one language's ini file through the profile-string reader into the window's language
 * records. The global font section is read first, then each caption key is stored by name, with
 * its coordinates shifted for the older layout. ReadLanguage builds the file path from the
 * application and language folders. A guard object refreshes the three status texts from whatever
 * records exist when it returns, including when a conversion error leaves it early.
 */
#include "panel/shell/language_reader.h"

#include <vector>

#include "foundation/languages.h"
#include "foundation/profile_values.h"
#include "foundation/read_bounds.h"
#include "foundation/split_text.h"
#include "panel/model/panel_context.h"
#include "panel/shell/language_keys.h"
#include "ui/convert.h"

namespace panel::shell {
namespace {

// The reader's result is ignored, so a key that cannot be read comes back as an empty string and
// callers treat it as missing.
std::wstring Read(platform::ProfileStrings& profile, const std::wstring& file,
                  std::wstring_view section, std::wstring_view key) {
    std::wstring value;
    (void)foundation::ReadIniString(profile, file, std::wstring(section), std::wstring(key), value);
    return value;
}

// The first comma piece as a strict integer; `none` when the value is empty.
int FirstNumber(const std::wstring& value, int none) {
    // An empty value returns `none` without splitting; otherwise only the first piece counts, so
    // "12,5" gives 12, and a non-integer first piece raises the strict conversion error.
    if (value.empty()) return none;
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(value, pieces);
    return ui::StrToInt(pieces.at(0));
}

void ReadGlobalFont(platform::ProfileStrings& profile, const std::wstring& file,
                    model::GlobalFont& global) {
    // Resetting first means any of the four fields whose key is absent keeps its default rather
    // than the previous language's value.
    global = {};
    for (const GlobalFontKey& key : kGlobalFontKeys) {
        const std::wstring value = Read(profile, file, kGlobalFontSection, key.name);
        if (key.name == L"ColorUp") global.colorUp = FirstNumber(value, model::kNoColour);
        if (key.name == L"ColorDown") global.colorDown = FirstNumber(value, model::kNoColour);
        if (key.name == L"Font") global.font = value;
        if (key.name == L"FontSize")
            global.fontSize = foundation::bounds::FontSize(FirstNumber(value, model::kNoFontSize));
    }
}

}  // namespace

std::wstring LanguageRoot(const model::MainFormState& state) {
    return state.AppFolder + state.Config.LanguageFolderName + L"\\";
}

void ReadLanguageFile(platform::ProfileStrings& profile, const std::wstring& file, int oldVersion,
                      model::LanguageRecords& language) {
    // Records are created on demand by operator[] below, so clearing keeps captions of a
    // previously read language from surviving.
    language.captions.clear();
    ReadGlobalFont(profile, file, language.global);
    for (const CaptionKey& key : kCaptionKeys) {
        std::vector<std::wstring> pieces;
        foundation::SplitCommaText(Read(profile, file, key.section, key.name), pieces);
        model::CaptionRecord& record = language.captions[std::wstring(key.name)];
        // A nonzero result is used below as the 1-based position of the piece that failed to
        // parse; the record keeps whatever was parsed before it.
        const std::size_t bad = foundation::ParseTextEntry(pieces, record.entry);
        // A page given in the file overrides the key's default page.
        record.page = record.entry.page.value_or(key.page);
        // Only captions bound to a page are shifted, and only the coordinates actually present;
        // for example, left 10 becomes 206 and top 10 becomes 62, widened to 64 bits before
        // bounds::Coordinate limits them.
        if (oldVersion != 0 && key.page != 0) {
            for (auto [position, shift] : {std::pair{&record.entry.left, kOldVersionCaptionLeft},
                                           std::pair{&record.entry.top, kOldVersionCaptionTop}})
                if (*position)
                    **position = foundation::bounds::Coordinate(std::int64_t{**position} + shift);
        }
        // The failing piece is converted again only so that StrToInt raises its error, after the
        // record has been stored, which ends the loop at this key.
        if (bad != 0) (void)ui::StrToInt(pieces.at(bad - 1));  // raises the conversion error
    }
}

void ReadLanguage(model::PanelContext& form, const std::wstring& name) {
    // The guard's destructor runs on a normal return and during unwinding, so the status texts
    // always match the records read so far.
    model::MainFormState& state = form.State();
    // The status texts follow what was read, also when the reading stops early.
    struct StatusTexts {
        model::MainFormState& s;
        ~StatusTexts() {
            auto text = [this](std::wstring_view key) {
                // Each status text is the caption's text cut to kStatusLimit.
                return model::Bounded(s.Language.Caption(key).entry.text, model::kStatusLimit);
            };
            s.StatusActive = text(L"LabelActive");
            s.StatusNoDriver = text(L"LabelUnDriver");
            s.StatusInactive = text(L"LabelUnactive");
        }
    } statusTexts{state};
    ReadLanguageFile(form.Api().profile, foundation::LanguageFilePath(LanguageRoot(state), name),
                     state.OldVersion, state.Language);
}

}  // namespace panel::shell
