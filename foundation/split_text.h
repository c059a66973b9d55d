// Splitting of comma-separated configuration values.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace foundation {

inline constexpr std::size_t kCommaPieceLimit = 127;

// Appends every comma-separated piece (empty ones included) to `list`, which is not emptied
// first; returns the list's length afterwards. The empty text gives one empty piece.
std::size_t SplitList(const std::wstring& text, std::vector<std::wstring>& list);

// Replaces `pieces` with the comma-separated pieces of `text`, each cut to 127 characters;
// spaces stay inside pieces and empty pieces count. Returns the number of pieces.
std::size_t SplitCommaText(const std::wstring& text, std::vector<std::wstring>& pieces);

}  // namespace foundation
