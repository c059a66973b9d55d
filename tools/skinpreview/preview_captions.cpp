// Captions of a language placed as the control panel applies them to its labels.
#include <cmath>

#include "panel/shell/language_keys.h"
#include "tools/datakit/ini_document.h"
#include "tools/datakit/numbers.h"
#include "tools/datakit/profile_text.h"
#include "tools/skinpreview/preview_scene.h"

namespace skinpreview {
namespace shell = panel::shell;

namespace {

// Labels that the window keeps hidden or that are no label of the main window.
bool ShownOnMainWindow(const shell::CaptionKey& key) {
    // Names are matched exactly, whatever section the key belongs to.
    for (std::wstring_view name : {L"LabelPage3D", L"LabelSync", L"LabelUnDriver", L"LabelUnactive",
                                   L"LabelAbout", L"LabelWarning"}) {
        if (key.name == name) return false;
    }
    return true;
}

// True when the caption's control is drawn pressed: the tab of the drawn page, the chosen effect
// and preset, or an enabled switch. Selected captions take the down colour.
bool Selected(const shell::CaptionKey& key, int page, const PreviewState& s) {
    static const wchar_t* kPages[] = {L"LabelPageEQ", L"LabelPageEffect", L"LabelPageMic",
                                      L"LabelPageVirtual7ch1", L"LabelPage3D"};
    static const wchar_t* kEffects[] = {L"LabelEffectNothing", L"LabelEffectTheater",
                                        L"LabelEffectBathroom", L"LabelEffectLivingroom",
                                        L"LabelEffectStoneGallery"};
    if (page >= 1 && page <= 5 && key.name == kPages[page - 1]) return true;
    // s.effect indexes kEffects from 1, so it must be 1 to 5.
    if (key.name == kEffects[s.effect - 1]) return true;
    if (key.name == L"LabelEQS" + std::to_wstring(s.preset)) return true;
    // Both LableEQ3DEnable and Label3DEnable follow threeDEnable.
    return (key.name == L"LabelEQEnable" && s.eqEnable) ||
           ((key.name == L"LableEQ3DEnable" || key.name == L"Label3DEnable") && s.threeDEnable) ||
           (key.name == L"Label3DFBM" && s.fbmOn) || (key.name == L"LabelMicBoost" && s.micBoost) ||
           (key.name == L"LabelMicMute" && s.micMute) ||
           (key.name == L"Label7ch1Enable" && s.virtualEnable);
}

// An absent or empty piece gives nullopt so the caller's default applies; a piece that is not an
// integer also gives nullopt through StrictInt.
std::optional<int> Piece(const std::vector<std::wstring>& pieces, int index) {
    if (static_cast<int>(pieces.size()) <= index || pieces[index].empty()) return std::nullopt;
    return datakit::StrictInt(pieces[index]);
}

}  // namespace

void AddCaptions(const std::filesystem::path& languageIni, int page, const PreviewState& state,
                 Scene& scene, std::vector<std::string>& problems) {
    // An unreadable language file adds one problem and no captions.
    std::optional<datakit::ProfileText> text = datakit::ReadProfileText(languageIni);
    if (!text) {
        problems.push_back(languageIni.string() + " cannot be read");
        return;
    }
    datakit::IniDocument ini(text->text);
    auto global = [&](const wchar_t* key) {
        // Only the first comma piece of a GlobalFont value is used.
        return datakit::StrictInt(datakit::SplitCommas(ini.Get(L"GlobalFont", key))[0]);
    };
    const std::optional<int> colorUp = global(L"ColorUp"), colorDown = global(L"ColorDown");
    const std::optional<int> fontSize = global(L"FontSize");
    const std::wstring font = ini.Get(L"GlobalFont", L"Font");
    // The current-settings caption names the selected preset.
    const std::wstring presetText =
        datakit::SplitCommas(ini.Get(L"EQ", L"LabelEQS" + std::to_wstring(state.preset)))[0];

    for (const auto& key : shell::kCaptionKeys) {
        std::vector<std::wstring> pieces = datakit::SplitCommas(ini.Get(key.section, key.name));
        // Empty captions, hidden labels and captions equal to kHiddenCaptionText are not drawn.
        if (!ShownOnMainWindow(key) || pieces[0].empty() ||
            pieces[0] == shell::kHiddenCaptionText) {
            continue;
        }
        // A record page of 0 shows the caption on every page; a missing page piece falls back to
        // the key's own page.
        const int recordPage = Piece(pieces, shell::kCaptionPiecePage).value_or(key.page);
        const auto left = Piece(pieces, shell::kCaptionPieceLeft);
        const auto top = Piece(pieces, shell::kCaptionPieceTop);
        // A caption lacking either a left or a top position is skipped.
        if ((recordPage != 0 && recordPage != page) || !left || !top) continue;
        CaptionLayer caption;
        caption.text = pieces[0];
        caption.left = *left;
        caption.top = *top;
        const bool selected = Selected(key, page, state);
        const auto colour =
            Piece(pieces, selected ? shell::kCaptionPieceColorDown : shell::kCaptionPieceColorUp);
        // The colour comes from the caption's own piece, then from GlobalFont ColorUp or
        // ColorDown, then falls back to 0.
        caption.colour =
            static_cast<unsigned>(colour.value_or((selected ? colorDown : colorUp).value_or(0)));
        // Piece 3 holds the font name; when it is empty or absent, GlobalFont Font is used.
        caption.font = pieces.size() > 3 && !pieces[3].empty() ? pieces[3] : font;
        const int points =
            Piece(pieces, shell::kCaptionPieceFontSize).value_or(fontSize.value_or(9));
        // Points become pixels at 96 per inch: the default 9 pt gives lround(12.0) = 12 px, and 10
        // pt gives 13 px.
        caption.pixelSize = static_cast<int>(std::lround(points * 96.0 / 72.0));
        // The mic value caption shows the preview's gain. LabelSX shows the preset's caption text
        // when that text is not empty.
        if (key.name == L"LabelMicValue") caption.text = std::to_wstring(state.micPercent);
        if (key.name == L"LabelSX" && !presetText.empty()) caption.text = presetText;
        scene.captions.push_back(caption);
    }
}

}  // namespace skinpreview
