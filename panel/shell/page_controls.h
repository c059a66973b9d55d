// Names of the page buttons, preset and effect controls of the main window, by page, preset
// or effect number.
#pragma once

#include <array>
#include <string_view>

#include "panel/geometry/skin_keys.h"
#include "panel/main_window.h"

namespace panel::shell {

// A page button: its button index (1..5), the page it opens, its Tag, picture and caption, its
// released and pressed skin records and the side picture MainLeftImage shows with it.
struct PageButton {
    int index;
    int page;
    int tag;
    std::wstring_view image;
    std::wstring_view label;
    std::wstring_view upKey;  // empty: the button has no pictures (3D)
    std::wstring_view downKey;
    std::wstring_view sideKey;
};

inline constexpr std::array<PageButton, 5> kPageButtons{{
    {1, geometry::kPageEq, tags::kPageEqButton, L"PageEQImage", L"PageEQLabel", L"PageEQUpImage",
     L"PageEQDownImage", L"MainLeftImage1"},
    {2, geometry::kPage3D, tags::kPage3DButton, L"Page3DImage", L"Page3DLabel", L"", L"", L""},
    {3, geometry::kPageEffect, tags::kPageEffectButton, L"PageEffectImage", L"PageEffectLabel",
     L"PageEffectUpImage", L"PageEffectDownImage", L"MainLeftImage2"},
    {4, geometry::kPageMic, tags::kPageMicButton, L"PageMicImage", L"PageMicLabel",
     L"PageMicUpImage", L"PageMicDownImage", L"MainLeftImage3"},
    {5, geometry::kPageVirtual7ch1, tags::kPageVirtual7ch1Button, L"PageVirtual7p1Image",
     L"PageVirtual7p1Label", L"PageVirtual7p1UpImage", L"PageVirtual7p1DownImage",
     L"MainLeftImage4"},
}};

// The page button of a page, of a button index or of a Tag; none for other numbers.
const PageButton* PageButtonOfPage(int page);
const PageButton* PageButtonOfIndex(int index);
const PageButton* PageButtonOfTag(int tag);

// The page label of a page; empty for other numbers.
std::wstring_view PageLabelName(int page);

// The preset label (EQS1Label ..) of preset 1..4; empty for other numbers.
std::wstring_view PresetLabelName(int preset);

// Effects 1..5: Nothing, Theater, Bathroom, Living room, StoneGallery. The button of effect n
// is the picture tagged 15 + n (the picture named after StoneGallery carries Tag 18, Bathroom,
// and the one named after Bathroom Tag 20), so the effect records go to pictures by Tag.
struct EffectControls {
    std::wstring_view image;  // the picture named after the effect (not always its button)
    std::wstring_view label;  // its caption
    std::wstring_view upKey;  // EffectButton family
    std::wstring_view downKey;
    std::wstring_view picture;  // the record EffectPicImage shows
};
inline constexpr std::array<EffectControls, 5> kEffects{{
    {L"EffectButtonNonImage", L"EffectNonLabel", L"EffectButtonNonImageUp",
     L"EffectButtonNonImageDown", L"EffectPicNonImage"},
    {L"EffectButtonTheaterImage", L"EffectTheaterLabel", L"EffectButtonTheaterImageUp",
     L"EffectButtonTheaterImageDown", L"EffectPicTheaterImage"},
    {L"EffectButtonBathroomImage", L"EffectBathroomLabel", L"EffectButtonBathroomImageUp",
     L"EffectButtonBathroomImageDown", L"EffectPicBathroomImage"},
    {L"EffectButtonLivingroomImage", L"EffectLivingroomLabel", L"EffectButtonLivingroomImageUp",
     L"EffectButtonLivingroomImageDown", L"EffectPicLivingroomImage"},
    {L"EffectButtonStoneGalleryImage", L"EffectStoneGalleryLabel",
     L"EffectButtonStoneGalleryImageUp", L"EffectButtonStoneGalleryImageDown",
     L"EffectPicStoneGalleryImage"},
}};
// The controls of effect 1..5; none for other numbers.
const EffectControls* EffectOf(int effect);
std::wstring_view EffectLabelName(int effect);

}  // namespace panel::shell
