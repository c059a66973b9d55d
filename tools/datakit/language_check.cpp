/*
 * Checks one language's Language.ini against the key tables of panel::shell. CheckLanguageFile
 * reads and decodes the file once and reports an unportable encoding without stopping. It then
 * walks the GlobalFont, caption and Setup tables in that order. CheckEntry judges each entry's
 * comma pieces, and CheckCaption adds page and position checks for captions. Every finding goes
 * into one shared problems list, so the result names all faults, not just the first.
 */
#include "tools/datakit/language_check.h"

#include <algorithm>

#include "panel/shell/language_keys.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"
#include "tools/datakit/text_util.h"

namespace datakit {
namespace fs = std::filesystem;
namespace shell = panel::shell;

namespace {

std::string Where(std::wstring_view section, std::wstring_view key) {
    return "[" + ToUtf8(section) + "] " + ToUtf8(key);
}

// Checks text, font and number pieces of a text entry `value`; `fontPiece` is the font's
// index. The text's length is taken before the split, which keeps 127 characters of a piece.
void CheckEntry(const std::string& where, const std::wstring& value, std::size_t maxPieces,
                std::size_t fontPiece, std::vector<std::string>& problems) {
    // Indexing pieces[0] below relies on the split yielding at least one piece, even for text
    // without a comma.
    const std::vector<std::wstring> pieces = SplitCommas(value);
    if (pieces[0].empty()) problems.push_back(where + ": empty text");
    // find gives npos when there is no comma, and min turns that into the whole length; for
    // "Play,12" the measured text is 4 characters.
    if (std::min(value.find(L','), value.size()) > shell::kCaptionTextLimit) {
        problems.push_back(where + ": text longer than 127 characters");
    }
    if (pieces.size() > maxPieces) {
        problems.push_back(where + ": more than " + std::to_string(maxPieces) +
                           " fields (a comma inside the text?)");
    }
    // Pieces past maxPieces are not judged one by one because the count error above already covers
    // them; empty pieces are optional fields and pass.
    for (std::size_t i = 1; i < pieces.size() && i < maxPieces; ++i) {
        if (pieces[i].empty()) continue;
        if (i == fontPiece) {
            if (pieces[i].size() > shell::kCaptionFontLimit) {
                problems.push_back(where + ": font name longer than 63 characters");
            }
        } else if (!StrictInt(pieces[i])) {
            problems.push_back(where + ": field " + std::to_string(i + 1) +
                               " is no integer (a comma inside the text?)");
        }
    }
}

void CheckCaption(const IniDocument& ini, const shell::CaptionKey& key,
                  std::vector<std::string>& problems) {
    const std::string where = Where(key.section, key.name);
    const std::wstring value = ini.Get(key.section, key.name);
    if (value.empty()) {
        problems.push_back(where + ": missing");
        return;
    }
    const std::vector<std::wstring> pieces = SplitCommas(value);
    // CheckEntry already reports pieces that are not integers. The lambda below only turns a
    // present, valid piece into a number, so the range checks skip absent or broken fields instead
    // of reporting them twice.
    CheckEntry(where, value, shell::kCaptionPieceCount, shell::kCaptionPieceFont, problems);
    auto number = [&](int index) -> std::optional<int> {
        if (static_cast<int>(pieces.size()) <= index || pieces[index].empty()) return std::nullopt;
        return StrictInt(pieces[index]);
    };
    if (auto page = number(shell::kCaptionPiecePage); page && (*page < 0 || *page > 5)) {
        problems.push_back(where + ": page " + std::to_string(*page) + " does not exist");
    }
    // Captions with these two targets skip the window bounds below.
    const bool onMainWindow = key.target != L"AboutLabel" && key.target != L"ShowWarning";
    auto left = number(shell::kCaptionPieceLeft);
    auto top = number(shell::kCaptionPieceTop);
    // Only the top-left corner is tested, and only when both coordinates are given: left must lie
    // in 0..799 and top in 0..499.
    if (onMainWindow && left && top && (*left < 0 || *top < 0 || *left >= 800 || *top >= 500)) {
        problems.push_back(where + ": caption lies outside the 800 x 500 window");
    }
}

}  // namespace

std::vector<std::string> CheckLanguageFile(const fs::path& languageIni) {
    std::optional<ProfileText> text = ReadProfileText(languageIni);
    // An unreadable file is the only problem reported.
    if (!text) return {languageIni.string() + " is missing"};
    std::vector<std::string> problems;
    if (!IsPortableProfileEncoding(text->encoding)) {
        problems.push_back("Language.ini is neither ASCII nor UTF-16LE with a byte-order mark");
    }
    IniDocument ini(text->text);
    for (const auto& key : shell::kGlobalFontKeys) {
        const std::wstring value = ini.Get(shell::kGlobalFontSection, key.name);
        const std::string where = Where(shell::kGlobalFontSection, key.name);
        // For integer-kind keys only the first comma piece must be a strict integer; later pieces
        // are not judged.
        if (value.empty()) {
            problems.push_back(where + ": missing");
        } else if (key.kind == shell::GlobalFontKind::Integer &&
                   !StrictInt(SplitCommas(value)[0])) {
            problems.push_back(where + ": no integer");
        }
    }
    for (const auto& key : shell::kCaptionKeys)
        CheckCaption(ini, key, problems);
    for (const auto& key : shell::kSetupKeys) {
        const std::string where = Where(shell::kSetupSection, key.name);
        const std::wstring value = ini.Get(shell::kSetupSection, key.name);
        if (value.empty()) {
            problems.push_back(where + ": missing");
            continue;
        }
        // Setup entries allow up to nine pieces, with the font at index kSetupPieceFont; every
        // other non-empty piece must be a strict integer.
        CheckEntry(where, value, 9, shell::kSetupPieceFont, problems);
    }
    return problems;
}

}  // namespace datakit
