/*
 * Turns a skin value string into a picture record or into the pieces of a numeric key. Both split
 * the value on commas first. ParsePictureRecord then bounds each given number into its field,
 * while NumberPieces only fits the piece list to a count for strict conversion elsewhere.
 */
#include "panel/geometry/skin_values.h"

#include <cstdint>

#include "foundation/int_conversion.h"
#include "foundation/read_bounds.h"
#include "foundation/split_text.h"
#include "panel/geometry/skin_keys.h"

namespace panel::geometry {
namespace {

using foundation::bounds::Coordinate;
using foundation::bounds::Size;

// An empty piece, or one of spaces only ("file, 10, 20, , 100"), gives no number.
bool Blank(const std::wstring& piece) {
    return piece.find_first_not_of(L' ') == std::wstring::npos;
}

}  // namespace

PictureRecord ParsePictureRecord(const std::wstring& value, int sectionPage, int oldVersion) {
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(value, pieces);
    PictureRecord record;
    record.page = sectionPage;
    // The file name is cut to 63 characters; a value with no pieces leaves it empty, so Given() is
    // false.
    record.file = pieces.empty() ? std::wstring() : pieces[0].substr(0, kPictureFileLimit);
    // Positions are window coordinates, after the older layout's offset; sizes are bounded.
    const bool older = oldVersion != 0 && sectionPage != kPageAll;
    struct Field {
        int* value;
        bool* given;
        int (*bound)(std::int64_t);
        int shift;
    };
    const Field fields[] = {
        {&record.left, &record.hasLeft, Coordinate, older ? kOldVersionLeft : 0},
        {&record.top, &record.hasTop, Coordinate, older ? kOldVersionTop : 0},
        {&record.width, &record.hasWidth, Size, 0},
        {&record.height, &record.hasHeight, Size, 0}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // Field i reads piece i+1, because piece 0 is the file; a missing or blank piece leaves
        // both the field and its flag unset.
        if (i + 1 >= pieces.size() || Blank(pieces[i + 1])) continue;
        // The shift is added before bounding: "a.bmp,10" in an older page section gives left =
        // Coordinate(402).
        const std::int64_t number = foundation::LenientToInt(pieces[i + 1]);
        *fields[i].value = fields[i].bound(number + fields[i].shift);
        *fields[i].given = true;
    }
    // A page piece replaces the section's page unbounded.
    if (pieces.size() > 5 && !Blank(pieces[5])) record.page = foundation::LenientToInt(pieces[5]);
    return record;
}

std::vector<std::wstring> NumberPieces(const std::wstring& value, int count) {
    std::vector<std::wstring> pieces;
    foundation::SplitCommaText(value, pieces);
    // Pads with empty pieces or drops extra ones; a negative count gives none.
    pieces.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    return pieces;
}

}  // namespace panel::geometry
