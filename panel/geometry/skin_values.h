// The rules by which a skin's values are read: picture values and the pieces of numeric keys.
// Pure functions, shared by the panel's skin reader and the data tools that check skins.
#pragma once

#include <string>
#include <vector>

#include "panel/geometry/skin_records.h"

namespace panel::geometry {

// Offsets of the older layout (OldVersion not 0), added to given positions of records whose
// section belongs to one page.
inline constexpr int kOldVersionLeft = 392;
inline constexpr int kOldVersionTop = 104;

// One picture value: file, left, top, width, height, page; pieces may be left out or empty,
// numbers are lenient. `sectionPage` is the page of the key's section (the record's page when
// the value names none; 0 also exempts it from the older layout's offsets).
PictureRecord ParsePictureRecord(const std::wstring& value, int sectionPage, int oldVersion);

// The first `count` comma-separated pieces of a numeric key, each to be converted strictly; a
// missing piece is empty (and so no integer), pieces beyond `count` are not read.
std::vector<std::wstring> NumberPieces(const std::wstring& value, int count);

}  // namespace panel::geometry
