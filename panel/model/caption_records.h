// What the panel keeps of the current language: the global font defaults of section
// GlobalFont and one caption record per caption key of Language.ini.
#pragma once

#include <map>
#include <string>

#include "foundation/text_entry.h"

namespace panel::model {

inline constexpr int kNoColour = -1;
inline constexpr int kNoFontSize = -1;

struct GlobalFont {
    int colorUp = kNoColour;
    int colorDown = kNoColour;
    std::wstring font;  // empty: none
    int fontSize = kNoFontSize;
};

// Text, colours, font, size and place of one caption; `page` is the record's page (its own
// piece, else the page of its section).
struct CaptionRecord {
    foundation::TextEntry entry;
    int page = 0;
};

struct LanguageRecords {
    GlobalFont global;
    // By key name (L"LabelMenu1"); keys not read have no entry.
    std::map<std::wstring, CaptionRecord, std::less<>> captions;

    const CaptionRecord& Caption(std::wstring_view key) const {
        static const CaptionRecord kNone;
        auto it = captions.find(key);
        return it == captions.end() ? kNone : it->second;
    }
};

}  // namespace panel::model
