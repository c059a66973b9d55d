// The keys of a skin's SkinSetting.ini, in the order the skin reader reads them.
//
// One table is the single source of truth for the reader, the applier and the data checks:
// a skin is complete when every key below has a value.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace panel::geometry {

// Page numbers of the main window; 0 means "every page".
inline constexpr int kPageAll = 0;
inline constexpr int kPageEq = 1;
inline constexpr int kPageEffect = 2;
inline constexpr int kPageMic = 3;
inline constexpr int kPageVirtual7ch1 = 4;
inline constexpr int kPage3D = 5;

inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 500;

enum class SkinValueKind {
    Picture,  // "file,left,top,width,height,page" (lenient numbers, pieces may be left out)
    Numbers,  // a fixed count of comma-separated integers, converted strictly
};

struct SkinKey {
    std::wstring_view name;
    SkinValueKind kind;
    int page;         // page of the record when the value gives none (Picture keys)
    int numberCount;  // count of integers (Numbers keys), 0 for pictures
    bool used;        // false: read into a record but shown by no control
};

struct SkinSection {
    std::wstring_view name;
    int page;
    std::span<const SkinKey> keys;
};

namespace skin_detail {

constexpr SkinKey Pic(std::wstring_view name, int page) {
    return {name, SkinValueKind::Picture, page, 0, true};
}
constexpr SkinKey Unused(std::wstring_view name, int page) {
    return {name, SkinValueKind::Picture, page, 0, false};
}
constexpr SkinKey Num(std::wstring_view name, int count) {
    return {name, SkinValueKind::Numbers, kPageAll, count, true};
}

// The key tables keep their column layout.
// clang-format off
inline constexpr std::array kMainFirst{
    Pic(L"MainFormImage", 0),          Pic(L"CloseImageUp", 0),
    Pic(L"CloseImageDown", 0),         Pic(L"MinimizeImageUp", 0),
    Pic(L"MinimizeImageDown", 0),      Pic(L"DeviceActiveImage", 0),
    Pic(L"Menu1ImageUp", 0),           Pic(L"Menu1ImageDown", 0),
    Pic(L"Menu2ImageUp", 0),           Pic(L"Menu2ImageDown", 0),
    Pic(L"Menu3ImageUp", 0),           Pic(L"Menu3ImageDown", 0),
    Pic(L"LogoImage", 0),              Pic(L"LedImageUp", 0),
    Pic(L"LedImageDown", 0),           Unused(L"BackNotebook", 0),
    Pic(L"MainLeftImage1", 0),         Pic(L"MainLeftImage2", 0),
    Pic(L"MainLeftImage3", 0),         Pic(L"MainLeftImage4", 0),
    Pic(L"DeviceActiveUpImage", 0),    Pic(L"DeviceActiveDownImage", 0),
    Pic(L"DeviceUnActiveUpImage", 0),  Pic(L"DeviceUnActiveDownImage", 0),
};

inline constexpr std::array kEq{
    Pic(L"Back_EQImage", 1),         Pic(L"EQEQENImageUp", 1),
    Pic(L"EQEQENImageDown", 1),      Pic(L"EQ3DENImageUp", 1),
    Pic(L"EQ3DENImageDown", 1),      Pic(L"EQResetImageUp", 1),
    Pic(L"EQResetImageDown", 1),     Pic(L"EQS1ImageUp", 1),
    Pic(L"EQS1ImageDown", 1),        Pic(L"EQS2ImageUp", 1),
    Pic(L"EQS2ImageDown", 1),        Pic(L"EQS3ImageUp", 1),
    Pic(L"EQS3ImageDown", 1),        Pic(L"EQS4ImageUp", 1),
    Pic(L"EQS4ImageDown", 1),        Pic(L"EQButtonLineImage1", 1),
    Pic(L"EQButtonLineImage2", 1),   Pic(L"EQButtonLineImage3", 1),
    Pic(L"EQButtonLineImage4", 1),   Pic(L"EQButtonLineImage5", 1),
    Pic(L"EQGraduationImage", 1),    Pic(L"EQ60HzBarImage", 1),
    Pic(L"EQ300HzBarImage", 1),      Pic(L"EQ1200HzBarImage", 1),
    Pic(L"EQ3600HzBarImage", 1),     Pic(L"EQ12000HzBarImage", 1),
    Pic(L"EQ60HzSliderImage", 1),    Pic(L"EQ300HzSliderImage", 1),
    Pic(L"EQ1200HzSliderImage", 1),  Pic(L"EQ3600HzSliderImage", 1),
    Pic(L"EQ12000HzSliderImage", 1),
    // The lower bars belong to every page unless their value names a page.
    Pic(L"EQ60HzBarDownImage", 0),   Pic(L"EQ300HzBarDownImage", 0),
    Pic(L"EQ1200HzBarDownImage", 0), Pic(L"EQ3600HzBarDownImage", 0),
    Pic(L"EQ12000HzBarDownImage", 0),
    Num(L"EQSlider", 2),  // EQ top, EQ travel
};

inline constexpr std::array k3D{
    Pic(L"Back_3DImage", 5),            Pic(L"D33DENImageUp", 5),
    Pic(L"D33DENImageDown", 5),         Pic(L"D3FBMImageUp", 5),
    Pic(L"D3FBMImageDown", 5),          Pic(L"D3ResetImageUp", 5),
    Pic(L"D3ResetImageDown", 5),        Pic(L"D3LChannelImage", 5),
    Pic(L"D3RChannelImage", 5),         Pic(L"D3ConnectionImage", 5),
    Pic(L"D3AlphaIndepImage", 5),       Pic(L"D3AlphaDepImage", 5),
    Pic(L"D3AlphaInvImage", 5),         Pic(L"D3BetaIndepImage", 5),
    Pic(L"D3BetaDepImage", 5),          Pic(L"D3BetaInvImage", 5),
    Pic(L"D3ButtonLineImage1", 5),      Pic(L"D3ButtonLineImage2", 5),
    Pic(L"D3LAlphaGraduationImage", 5), Pic(L"D3LBetaGraduationImage", 5),
    Pic(L"D3RAlphaGraduationImage", 5), Pic(L"D3RBetaGraduationImage", 5),
    Pic(L"D3LAlphaBarImage", 5),        Pic(L"D3LBetaBarImage", 5),
    Pic(L"D3RAlphaBarImage", 5),        Pic(L"D3RBetaBarImage", 5),
    Pic(L"D3LAlphaSliderImage", 5),     Pic(L"D3LBetaSliderImage", 5),
    Pic(L"D3RAlphaSliderImage", 5),     Pic(L"D3RBetaSliderImage", 5),
};

inline constexpr std::array kEffect{
    Pic(L"Back_EffectImage", 2),
    Pic(L"EffectButtonNonImageUp", 2),
    Pic(L"EffectButtonNonImageDown", 2),
    Pic(L"EffectButtonTheaterImageUp", 2),
    Pic(L"EffectButtonTheaterImageDown", 2),
    Pic(L"EffectButtonBathroomImageUp", 2),
    Pic(L"EffectButtonBathroomImageDown", 2),
    Pic(L"EffectButtonLivingroomImageUp", 2),
    Pic(L"EffectButtonLivingroomImageDown", 2),
    Pic(L"EffectButtonStoneGalleryImageUp", 2),
    Pic(L"EffectButtonStoneGalleryImageDown", 2),
    Pic(L"EffectButtonLineImage1", 2),
    Pic(L"EffectButtonLineImage2", 2),
    Pic(L"EffectButtonLineImage3", 2),
    Pic(L"EffectButtonLineImage4", 2),
    Pic(L"EffectPicNonImage", 2),
    Pic(L"EffectPicTheaterImage", 2),
    Pic(L"EffectPicBathroomImage", 2),
    Pic(L"EffectPicLivingroomImage", 2),
    Pic(L"EffectPicStoneGalleryImage", 2),
    Unused(L"EffectPanel", 2),
    Pic(L"EffectNonUpImage", 2),
    Pic(L"EffectNonDownImage", 2),
    Pic(L"EffectTheaterUpImage", 2),
    Pic(L"EffectTheaterDownImage", 2),
    Pic(L"EffectStoneGalleryUpImage", 2),
    Pic(L"EffectStoneGalleryDownImage", 2),
    Pic(L"EffectLivingroomUpImage", 2),
    Pic(L"EffectLivingroomDownImage", 2),
    Pic(L"EffectBathroomUpImage", 2),
    Pic(L"EffectBathroomDownImage", 2),
};

inline constexpr std::array kMic{
    Pic(L"Back_MicImage", 3),      Pic(L"MicBoostImageUp", 3),
    Pic(L"MicBoostImageDown", 3),  Pic(L"MicMuteImageUp", 3),
    Pic(L"MicMuteImageDown", 3),   Pic(L"MicButtonLineImage", 3),
    Pic(L"MicPicImage", 3),        Pic(L"MicProgressImage", 3),
    Pic(L"MicGainImage", 3),       Pic(L"MicGraduationImage", 3),
    Pic(L"MicBarImage", 3),        Pic(L"MicSliderImage", 3),
    Pic(L"MicValueImage", 3),
    Pic(L"MicBarDownImage", 0),  // every page unless its value names a page
    Unused(L"MicPanel", 3),
    Num(L"MicSlider", 2),          // Mic top, Mic travel
    Num(L"MicProgressLength", 1),  // full width of the level meter
};

inline constexpr std::array kVirtual7ch1{
    Pic(L"Back_Virtual7p1Image", 4),
    Pic(L"VirtualEnableImageUp", 4),
    Pic(L"VirtualEnableImageDown", 4),
    Pic(L"VirtualClockwiseUpImage", 4),
    Pic(L"VirtualClockwiseDownImage", 4),
    Pic(L"VirtualCounterclockwiseUpImage", 4),
    Pic(L"VirtualCounterclockwiseDownImage", 4),
    Pic(L"VirtualEnlargeUpImage", 4),
    Pic(L"VirtualEnlargeDownImage", 4),
    Pic(L"VirtualNarrowUpImage", 4),
    Pic(L"VirtualNarrowDownImage", 4),
    Pic(L"VirtualResetUpImage", 4),
    Pic(L"VirtualResetDownImage", 4),
    Pic(L"VirtualPicImage", 4),
    Pic(L"VirtualCImage", 4),
    Pic(L"VirtualLImage", 4),
    Pic(L"VirtualLSImage", 4),
    Pic(L"VirtualLBImage", 4),
    Pic(L"VirtualRBImage", 4),
    Pic(L"VirtualRSImage", 4),
    Pic(L"VirtualRImage", 4),
    Pic(L"VirtualSUBImage", 4),
    Unused(L"VirtualPanel", 4),
    Num(L"VirtualCenter", 3),  // centre x, centre y, radius
};

inline constexpr std::array kAbout{
    Pic(L"LogoImage", 0),  // the About window's logo
};

inline constexpr std::array kMainLast{
    Pic(L"PageEQUpImage", 0),         Pic(L"PageEffectUpImage", 0),
    Pic(L"PageMicUpImage", 0),        Pic(L"PageVirtual7p1UpImage", 0),
    Pic(L"PageEQDownImage", 0),       Pic(L"PageEffectDownImage", 0),
    Pic(L"PageMicDownImage", 0),      Pic(L"PageVirtual7p1DownImage", 0),
    Num(L"BevelLine", 1),  // non-zero shows the page separators
};
// clang-format on

}  // namespace skin_detail

// The sections of SkinSetting.ini in reading order. `Main` is read twice: its page
// buttons and `BevelLine` come last.
inline constexpr std::array<SkinSection, 8> kSkinSections{{
    {L"Main", kPageAll, skin_detail::kMainFirst},
    {L"EQ", kPageEq, skin_detail::kEq},
    {L"3D", kPage3D, skin_detail::k3D},
    {L"Effect", kPageEffect, skin_detail::kEffect},
    {L"Mic", kPageMic, skin_detail::kMic},
    {L"Virtual7ch1", kPageVirtual7ch1, skin_detail::kVirtual7ch1},
    {L"About", kPageAll, skin_detail::kAbout},
    {L"Main", kPageAll, skin_detail::kMainLast},
}};

inline constexpr std::wstring_view kSkinSettingFileName = L"SkinSetting.ini";
inline constexpr std::wstring_view kSkinRegionFileName = L"MainForm_Frame.rgn";
// Subfolder of a skin holding the 3D link-mode pictures that are swapped in on a press.
inline constexpr std::wstring_view kSkin3DFolderName = L"3D";
// Keys whose pictures are also loaded from kSkin3DFolderName.
inline constexpr std::array<std::wstring_view, 6> kSkinLinkModeKeys{
    L"D3AlphaIndepImage", L"D3AlphaDepImage", L"D3AlphaInvImage",
    L"D3BetaIndepImage",  L"D3BetaDepImage",  L"D3BetaInvImage",
};

}  // namespace panel::geometry
