/*
 * SplitList appends the pieces between commas; SplitCommaText empties its vector first, splits,
 * then cuts every piece to kCommaPieceLimit.
 */
#include "foundation/split_text.h"

namespace foundation {

std::size_t SplitList(const std::wstring& text, std::vector<std::wstring>& list) {
    std::size_t start = 0;
    for (;;) {
        // E.g. "a,,b" gives "a", "" and "b", and "a," ends with an empty piece.
        std::size_t comma = text.find(L',', start);
        if (comma == std::wstring::npos) {
            list.push_back(text.substr(start));
            return list.size();
        }
        list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::size_t SplitCommaText(const std::wstring& text, std::vector<std::wstring>& pieces) {
    pieces.clear();
    SplitList(text, pieces);
    for (std::wstring& piece : pieces)
        if (piece.size() > kCommaPieceLimit) piece.resize(kCommaPieceLimit);
    return pieces.size();
}

}  // namespace foundation
