#include "tools/datakit/skin_reader.h"

#include <cmath>

#include "panel/shell/skin_keys.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"

namespace datakit {

PictureValue ParsePicture(const std::wstring& value) {
    std::vector<std::wstring> pieces = SplitCommas(value);
    PictureValue picture;
    picture.file = pieces[0];
    std::optional<int>* fields[] = {&picture.left, &picture.top, &picture.width, &picture.height,
                                    &picture.page};
    for (std::size_t i = 1; i < pieces.size() && i <= 5; ++i) {
        if (!pieces[i].empty()) *fields[i - 1] = LenientInt(pieces[i]);
    }
    return picture;
}

std::optional<std::vector<int>> ParseNumbers(const std::wstring& value, int count) {
    std::vector<std::wstring> pieces = SplitCommas(value);
    if (static_cast<int>(pieces.size()) != count) return std::nullopt;
    std::vector<int> numbers;
    for (const std::wstring& piece : pieces) {
        std::optional<int> n = StrictInt(piece);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

std::vector<Point> DefaultSpeakerLayout(int cx, int cy, int radius) {
    const int h = radius / 2;
    const double r = h * 1.6;
    auto at = [&](double angle) {
        return Point{static_cast<int>(std::trunc(cx + std::cos(angle) * r)),
                     static_cast<int>(std::trunc(cy - std::sin(angle) * r))};
    };
    const Point c{cx, static_cast<int>(std::trunc(cy - r))};
    const Point sub{cx, cy - h};
    const Point ls{static_cast<int>(std::trunc(cx - r)), cy};
    const Point rs{static_cast<int>(std::trunc(cx + r)), cy};
    return {at(2.3561925), at(0.7853975), c, sub, ls, rs, at(3.9269875), at(5.4977825)};
}

const std::vector<std::wstring>& SpeakerKeys() {
    static const std::vector<std::wstring> keys{
        L"VirtualLImage",  L"VirtualRImage",  L"VirtualCImage",  L"VirtualSUBImage",
        L"VirtualLSImage", L"VirtualRSImage", L"VirtualLBImage", L"VirtualRBImage"};
    return keys;
}

std::optional<IniDocument> LoadSkinSetting(const std::filesystem::path& skinDir) {
    std::optional<ProfileText> text =
        ReadProfileText(skinDir / std::filesystem::path(panel::shell::kSkinSettingFileName));
    if (!text) return std::nullopt;
    return IniDocument(text->text);
}

}  // namespace datakit
