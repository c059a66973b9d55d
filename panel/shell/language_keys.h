// The keys of a language's Language.ini: the control panel's global font defaults and
// captions, and the installer's "Setup" texts, each in the order the programs read them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace panel::shell {

inline constexpr std::wstring_view kLanguageFileName = L"Language.ini";

// Section GlobalFont: defaults for every caption of the control panel.
enum class GlobalFontKind {
    Integer,  // first comma piece, strict integer
    Text,     // the whole value
};

struct GlobalFontKey {
    std::wstring_view name;
    GlobalFontKind kind;
};

inline constexpr std::wstring_view kGlobalFontSection = L"GlobalFont";
inline constexpr std::array<GlobalFontKey, 4> kGlobalFontKeys{{
    {L"ColorUp", GlobalFontKind::Integer},
    {L"ColorDown", GlobalFontKind::Integer},
    {L"Font", GlobalFontKind::Text},
    {L"FontSize", GlobalFontKind::Integer},
}};

// A caption key: text,colour up,colour down,font,size,left,top,width,height,page.
struct CaptionKey {
    std::wstring_view section;
    int page;                  // default page of the record (0 = every page)
    std::wstring_view name;    // key in Language.ini
    std::wstring_view target;  // the control (or use) that shows it
};

// Pieces of a caption value, by index after splitting at commas.
inline constexpr int kCaptionPieceText = 0;
inline constexpr int kCaptionPieceColorUp = 1;
inline constexpr int kCaptionPieceColorDown = 2;
inline constexpr int kCaptionPieceFont = 3;
inline constexpr int kCaptionPieceFontSize = 4;
inline constexpr int kCaptionPieceLeft = 5;
inline constexpr int kCaptionPieceTop = 6;
inline constexpr int kCaptionPieceWidth = 7;
inline constexpr int kCaptionPieceHeight = 8;
inline constexpr int kCaptionPiecePage = 9;
inline constexpr int kCaptionPieceCount = 10;
inline constexpr std::size_t kCaptionTextLimit = 127;
inline constexpr std::size_t kCaptionFontLimit = 63;
// A caption with this text (or an empty one) is hidden.
inline constexpr std::wstring_view kHiddenCaptionText = L"(null)";

// Caption keys in reading order. `LabelWarning` is no caption but the text of the
// warning box; `LabelAbout` goes to the About window.
inline constexpr std::array<CaptionKey, 53> kCaptionKeys{{
    {L"Main", 0, L"LabelMenu1", L"Menu1Label"},
    {L"Main", 0, L"LabelMenu2", L"Menu2Label"},
    {L"Main", 0, L"LabelMenu3", L"Menu3Label"},
    {L"Main", 0, L"LabelPageEQ", L"PageEQLabel"},
    {L"Main", 0, L"LabelPage3D", L"Page3DLabel"},
    {L"Main", 0, L"LabelPageEffect", L"PageEffectLabel"},
    {L"Main", 0, L"LabelPageMic", L"PageMicLabel"},
    {L"Main", 0, L"LabelPageVirtual7ch1", L"PageVirtual7p1Label"},
    {L"Main", 0, L"LabelActive", L"DeviceActiveLabel"},
    {L"Main", 0, L"LabelUnDriver", L"DeviceActiveLabel"},
    {L"Main", 0, L"LabelUnactive", L"DeviceActiveLabel"},
    {L"Main", 0, L"LabelSync", L"SyncLabel"},
    {L"Main", 0, L"LabelSetting", L"SettingLabel"},
    {L"Main", 0, L"LabelSX", L"SXLabel"},
    {L"Main", 0, L"LabelFeatures", L"FeaturesLabel"},
    {L"Main", 0, L"LabelCompanyName", L"CompanyNameLabel"},
    {L"Main", 0, L"DeviceInLabel", L"DeviceInLabel"},
    {L"Main", 0, L"DeviceOutLabel", L"DeviceOutLabel"},
    {L"EQ", 1, L"LabelEQEnable", L"EQEQENLabel"},
    {L"EQ", 1, L"LableEQ3DEnable", L"EQ3DENLabel"},  // the key is spelled this way
    {L"EQ", 1, L"LabelEQReset", L"EQResetLabel"},
    {L"EQ", 1, L"LabelEQS1", L"EQS1Label"},
    {L"EQ", 1, L"LabelEQS2", L"EQS2Label"},
    {L"EQ", 1, L"LabelEQS3", L"EQS3Label"},
    {L"EQ", 1, L"LabelEQS4", L"EQS4Label"},
    {L"EQ", 1, L"LabelEQ60Hz", L"EQ60HzLabel"},
    {L"EQ", 1, L"LabelEQ300Hz", L"EQ300HzLabel"},
    {L"EQ", 1, L"LabelEQ1200Hz", L"EQ1200HzLabel"},
    {L"EQ", 1, L"LabelEQ3600Hz", L"EQ3600HzLabel"},
    {L"EQ", 1, L"LabelEQ12000Hz", L"EQ12000HzLabel"},
    {L"3D", 5, L"Label3DEnable", L"D33DENLabel"},
    {L"3D", 5, L"Label3DFBM", L"D3FBMLabel"},
    {L"3D", 5, L"Label3DReset", L"D3ResetLabel"},
    {L"3D", 5, L"Label3DLeftChannel", L"D3LChannelLabel"},
    {L"3D", 5, L"Label3DRightChannel", L"D3RChannelLabel"},
    {L"3D", 5, L"Label3DConnection", L"D3ConnectLabel"},
    {L"Effect", 2, L"LabelEffectNothing", L"EffectNonLabel"},
    {L"Effect", 2, L"LabelEffectTheater", L"EffectTheaterLabel"},
    {L"Effect", 2, L"LabelEffectBathroom", L"EffectBathroomLabel"},
    {L"Effect", 2, L"LabelEffectLivingroom", L"EffectLivingroomLabel"},
    {L"Effect", 2, L"LabelEffectStoneGallery", L"EffectStoneGalleryLabel"},
    {L"Mic", 3, L"LabelMicBoost", L"MicBoostLabel"},
    {L"Mic", 3, L"LabelMicMute", L"MicMuteLabel"},
    {L"Mic", 3, L"LabelMicGain", L"MicGainLabel"},
    {L"Mic", 3, L"LabelMicValue", L"MicValueLabel"},
    {L"Virtual7ch1", 4, L"Label7ch1Enable", L"VirtualENLabel"},
    {L"Virtual7ch1", 4, L"LabelVirtualClockwise", L"VirtualClockwiseLabel"},
    {L"Virtual7ch1", 4, L"LabelVirtualCounterclockwise", L"VirtualCounterclockwiseLabel"},
    {L"Virtual7ch1", 4, L"LabelVirtualEnlarge", L"VirtualEnlargeLabel"},
    {L"Virtual7ch1", 4, L"LabelVirtualNarrow", L"VirtualNarrowLabel"},
    {L"Virtual7ch1", 4, L"Label7ch1Reset", L"VirtualResetLabel"},
    {L"About", 0, L"LabelAbout", L"AboutLabel"},
    {L"Main", 0, L"LabelWarning", L"ShowWarning"},
}};

// Section "Setup": the installer's texts. Each value is a text entry of the same format
// (text, colour, second number, font, size, left, top, width, height).
inline constexpr std::wstring_view kSetupSection = L"Setup";

enum class SetupTextUse {
    ButtonCaption,  // text only
    Label,          // every field
    WindowTitle,    // text + " (V" + version + ")"
    Message,        // a message box text
};

struct SetupKey {
    std::wstring_view name;
    std::wstring_view target;
    SetupTextUse use;
};

inline constexpr std::array<SetupKey, 16> kSetupKeys{{
    {L"LabelBackBtn", L"BackBitBtn", SetupTextUse::ButtonCaption},
    {L"LabelNextBtn", L"NextBitBtn", SetupTextUse::ButtonCaption},
    {L"LabelFinishBtn", L"FinishBitBtn", SetupTextUse::ButtonCaption},
    {L"LabelCancelBtn", L"CancelBitBtn", SetupTextUse::ButtonCaption},
    {L"LabelSelectLang", L"SelectLangLabel", SetupTextUse::Label},
    {L"LabelVersion", L"VersionLabel", SetupTextUse::Label},
    {L"LabelAudioExt", L"AudioExtLabel", SetupTextUse::Label},
    {L"LabelInstall", L"InstallLabel", SetupTextUse::Label},
    {L"LabelReboot", L"RebootLabel", SetupTextUse::Label},
    {L"LabelRebootRadioBtn", L"RebootRadioButton", SetupTextUse::ButtonCaption},
    {L"LabelNoRebootRadioBtn", L"NoRebootRadioButton", SetupTextUse::ButtonCaption},
    {L"LabelTitle", L"TMainForm", SetupTextUse::WindowTitle},
    {L"LabelWarning1", L"DriverStillActive", SetupTextUse::Message},
    {L"LabelWarning2", L"StepFailed", SetupTextUse::Message},
    {L"LabelWarning3", L"DriverNotAnswering", SetupTextUse::Message},
    {L"LabelWarning4", L"BeforeWindowsUpdate", SetupTextUse::Message},
}};

// Pieces of a "Setup" value, by index after splitting at commas.
inline constexpr int kSetupPieceText = 0;
inline constexpr int kSetupPieceColor = 1;
inline constexpr int kSetupPieceSecond = 2;
inline constexpr int kSetupPieceFont = 3;
inline constexpr int kSetupPieceFontSize = 4;
inline constexpr int kSetupPieceLeft = 5;
inline constexpr int kSetupPieceTop = 6;
inline constexpr int kSetupPieceWidth = 7;
inline constexpr int kSetupPieceHeight = 8;

}  // namespace panel::shell
