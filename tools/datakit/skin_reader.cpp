/*
 * Reads a skin folder with the panel's own value parsers. Picture values go through
 * ParsePictureRecord with a zero last argument. Numeric values are split by NumberPieces, and each
 * piece must pass StrictInt. SkinSetting.ini is read through ReadProfileText into an IniDocument.
 */
#include "tools/datakit/skin_reader.h"

#include "panel/geometry/skin_values.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"

namespace datakit {

panel::geometry::PictureRecord ParsePicture(const std::wstring& value, int sectionPage) {
    return panel::geometry::ParsePictureRecord(value, sectionPage, 0);
}

std::optional<std::vector<int>> ParseNumbers(const std::wstring& value, int count) {
    std::vector<int> numbers;
    for (const std::wstring& piece : panel::geometry::NumberPieces(value, count)) {
        std::optional<int> n = StrictInt(piece);
        // One piece that fails StrictInt rejects the whole value, so no partial list is ever
        // returned.
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

std::optional<IniDocument> LoadSkinSetting(const std::filesystem::path& skinDir) {
    std::optional<ProfileText> text =
        ReadProfileText(skinDir / std::filesystem::path(panel::geometry::kSkinSettingFileName));
    if (!text) return std::nullopt;
    return IniDocument(text->text);
}

}  // namespace datakit
