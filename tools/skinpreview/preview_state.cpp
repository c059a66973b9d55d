// The pages' state from a sound profile, and the area of a caption.
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"
#include "tools/datakit/text_util.h"
#include "tools/skinpreview/preview_scene.h"

namespace skinpreview {

// The state is left untouched when the file cannot be read or [EQ] S1 lacks six values. After that
// every field is written, a value that is no integer counting as 0, so a false result may still
// leave a partly updated state.
bool ReadProfileState(const std::filesystem::path& profile, PreviewState& state,
                      std::vector<std::string>& problems) {
    std::optional<datakit::ProfileText> text = datakit::ReadProfileText(profile);
    if (!text) {
        problems.push_back(profile.string() + " cannot be read");
        return false;
    }
    datakit::IniDocument ini(text->text);
    bool ok = true;
    // Reports each bad value and uses 0 in its place, so one call lists every faulty key instead
    // of stopping at the first.
    auto number = [&](const wchar_t* section, const wchar_t* key, const std::wstring& piece) {
        std::optional<int> value = datakit::StrictInt(piece);
        if (!value) {
            problems.push_back(profile.string() + ": [" + datakit::ToUtf8(section) + "] " +
                               datakit::ToUtf8(key) + " has no integer '" + datakit::ToUtf8(piece) +
                               "'");
            ok = false;
        }
        return value.value_or(0);
    };
    // Five band codes and the EQ switch.
    const std::vector<std::wstring> line = datakit::SplitCommas(ini.Get(L"EQ", L"S1"));
    if (line.size() != 6) {
        problems.push_back(profile.string() + ": [EQ] S1 needs six values");
        return false;
    }
    for (int band = 0; band < 5; ++band)
        state.bandCodes[band] = number(L"EQ", L"S1", line[band]);
    // The profile's bands belong to S1, so the preview shows that preset whatever preset the state
    // held before.
    state.preset = 1;
    state.eqEnable = number(L"EQ", L"S1", line[5]) != 0;
    state.effect = number(L"Effect", L"CurrentEffect", ini.Get(L"Effect", L"CurrentEffect"));
    // An effect outside 1..5 is reported and set to 1, so the pages still get a value within their
    // range.
    if (state.effect < 1 || state.effect > 5) {
        problems.push_back(profile.string() + ": [Effect] CurrentEffect is not 1 to 5");
        state.effect = 1;
        ok = false;
    }
    state.virtualEnable =
        number(L"Virtual7ch1", L"7ch1EN", ini.Get(L"Virtual7ch1", L"7ch1EN")) != 0;
    state.ledOn = number(L"LED", L"LEDON", ini.Get(L"LED", L"LEDON")) != 0;
    return ok;
}

Box CaptionBox(const CaptionLayer& caption) {
    constexpr int kMargin = 4;
    int quarters = 0;  // the text's width in quarter ems
    for (wchar_t c : caption.text)
        quarters += c >= 0x2E80 ? 4 : 3;
    const int em = caption.pixelSize;
    // The width rounds up to whole pixels. For "Bass" at left 10, top 20, size 12: 12 quarters
    // give (144 + 3) / 4 = 36, so the box is 6, 16, 50, 42, and its height is one and a half ems
    // plus the margins.
    return {caption.left - kMargin, caption.top - kMargin,
            caption.left + (quarters * em + 3) / 4 + kMargin, caption.top + em * 3 / 2 + kMargin};
}

}  // namespace skinpreview
