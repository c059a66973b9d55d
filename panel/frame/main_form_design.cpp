// The designed components of the main window, in creation order: the backgrounds first, then
// buttons, knobs and speakers, then the captions, so that later ones lie on top. Names and
// Tags are the ones the skins, the languages and the press handlers use.
#include <array>

#include "panel/frame/main_form.h"

namespace panel::frame {
namespace {

// A designed component's name and the Tag set on it. Many parts share Tag 0, so only nonzero Tags
// tell components apart.
struct Part {
    const wchar_t* name;
    int tag;
};

// The images are created in array order, so later entries lie above earlier ones. A picture and
// its caption share a Tag (Menu1Image and Menu1Label are both 2). In each EQ band the bar is the
// slider's Tag plus 100 and its lower part plus 200: for 60 Hz the slider is 29, the bar 129 and
// the lower part 229. The mic follows the same pattern with 38, 138 and 238.
constexpr Part kImages[] = {
    {L"MainFormImage", 0},
    {L"MainLeftImage", 0},
    // The 3D page, never offered: its pictures keep the visibility the skin gives them, so they
    // lie beneath the other pages' backgrounds.
    {L"Back_3DImage", 0},
    {L"D33DENImage", 0},
    {L"D3FBMImage", 13},
    {L"D3ResetImage", 6},
    {L"D3LChannelImage", 0},
    {L"D3RChannelImage", 0},
    {L"D3ConnectionImage", 0},
    {L"D3AlphaImage", 14},
    {L"D3BetaImage", 15},
    {L"D3ButtonLineImage1", 0},
    {L"D3ButtonLineImage2", 0},
    {L"D3LAlphaGraduationImage", 0},
    {L"D3LBetaGraduationImage", 0},
    {L"D3RAlphaGraduationImage", 0},
    {L"D3RBetaGraduationImage", 0},
    {L"D3LAlphaBarImage", 0},
    {L"D3LBetaBarImage", 0},
    {L"D3RAlphaBarImage", 0},
    {L"D3RBetaBarImage", 0},
    {L"D3LBetaSliderImage", 34},
    {L"D3LAlphaSliderImage", 35},
    {L"D3RBetaSliderImage", 36},
    {L"D3RAlphaSliderImage", 37},
    {L"Back_EQImage", 0},
    {L"Back_EffectImage", 0},
    {L"Back_MicImage", 0},
    {L"Back_Virtual7p1Image", 0},
    {L"CloseImage", 0},
    {L"MinimizeImage", 1},
    {L"Menu1Image", 2},
    {L"Menu2Image", 3},
    {L"Menu3Image", 4},
    {L"LogoImage", 0},
    {L"DeviceActiveImage", 0},
    {L"DeviceInImage", 54},
    {L"DeviceOutImage", 55},
    {L"LEDImage", 51},
    {L"PageEQImage", 23},
    {L"Page3DImage", 24},
    {L"PageEffectImage", 25},
    {L"PageMicImage", 26},
    {L"PageVirtual7p1Image", 27},
    {L"SyncImage", 28},
    // EQ page
    {L"EQEQENImage", 7},
    {L"EQ3DENImage", 8},
    {L"EQResetImage", 5},
    {L"EQS1Image", 9},
    {L"EQS2Image", 10},
    {L"EQS3Image", 11},
    {L"EQS4Image", 12},
    {L"EQButtonLineImage1", 0},
    {L"EQButtonLineImage2", 0},
    {L"EQButtonLineImage3", 0},
    {L"EQButtonLineImage4", 0},
    {L"EQButtonLineImage5", 0},
    {L"EQGraduationImage", 0},
    {L"EQ60HzBarImage", 129},
    {L"EQ300HzBarImage", 130},
    {L"EQ1200HzBarImage", 131},
    {L"EQ3600HzBarImage", 132},
    {L"EQ12000HzBarImage", 133},
    {L"EQ60HzBarDownImage", 229},
    {L"EQ300HzBarDownImage", 230},
    {L"EQ1200HzBarDownImage", 231},
    {L"EQ3600HzBarDownImage", 232},
    {L"EQ12000HzBarDownImage", 233},
    {L"EQ60HzSliderImage", 29},
    {L"EQ300HzSliderImage", 30},
    {L"EQ1200HzSliderImage", 31},
    {L"EQ3600HzSliderImage", 32},
    {L"EQ12000HzSliderImage", 33},
    // Effect page
    {L"EffectButtonNonImage", 16},
    {L"EffectButtonTheaterImage", 17},
    {L"EffectButtonStoneGalleryImage", 18},
    {L"EffectButtonLivingroomImage", 19},
    {L"EffectButtonBathroomImage", 20},
    {L"EffectButtonLineImage1", 0},
    {L"EffectButtonLineImage2", 0},
    {L"EffectButtonLineImage3", 0},
    {L"EffectButtonLineImage4", 0},
    {L"EffectPicImage", 0},
    // Mic page
    {L"MicBoostImage", 21},
    {L"MicMuteImage", 22},
    {L"MicButtonLineImage", 0},
    {L"MicPicImage", 0},
    {L"MicGainImage", 0},  // the level meter's trough, beneath the meter
    {L"MicProgressImage", 0},
    {L"MicGraduationImage", 0},
    {L"MicBarImage", 138},
    {L"MicBarDownImage", 238},
    {L"MicSliderImage", 38},
    {L"MicValueImage", 0},
    // Virtual 7.1 page
    {L"VirtualEnableImage", 47},
    {L"VirtualResetImage", 48},
    {L"VirtualClockwiseImage", 49},
    {L"VirtualCounterclockwiseImage", 50},
    {L"VirtualNarrowImage", 52},
    {L"VirtualEnlargeImage", 53},
    {L"VirtualPicImage", 0},
    {L"VirtualCImage", 41},
    {L"VirtualSUBImage", 42},
    {L"VirtualLSImage", 43},
    {L"VirtualRSImage", 44},
    {L"VirtualLImage", 39},
    {L"VirtualRImage", 40},
    {L"VirtualLBImage", 45},
    {L"VirtualRBImage", 46},
    {L"BeeImage", 0},
};

// The labels are created after every image, so each caption lies above the pictures. The value
// labels carry their knob's Tag: D3LBetaValueLabel and D3LBetaSliderImage are both 34.
constexpr Part kLabels[] = {
    {L"Menu1Label", 2},
    {L"Menu2Label", 3},
    {L"Menu3Label", 4},
    {L"PageEQLabel", 23},
    {L"Page3DLabel", 24},
    {L"PageEffectLabel", 25},
    {L"PageMicLabel", 26},
    {L"PageVirtual7p1Label", 27},
    {L"DeviceActiveLabel", 0},
    {L"SXLabel", 0},
    {L"SyncLabel", 28},
    {L"SettingLabel", 0},
    {L"FeaturesLabel", 0},
    {L"CompanyNameLabel", 0},
    {L"DeviceInLabel", 54},
    {L"DeviceOutLabel", 55},
    {L"EQEQENLabel", 7},
    {L"EQ3DENLabel", 8},
    {L"EQResetLabel", 5},
    {L"EQS1Label", 9},
    {L"EQS2Label", 10},
    {L"EQS3Label", 11},
    {L"EQS4Label", 12},
    {L"EQ60HzLabel", 29},
    {L"EQ300HzLabel", 30},
    {L"EQ1200HzLabel", 31},
    {L"EQ3600HzLabel", 32},
    {L"EQ12000HzLabel", 33},
    {L"EQ60HzValueLabel", 29},
    {L"EQ300HzValueLabel", 30},
    {L"EQ1200HzValueLabel", 31},
    {L"EQ3600HzValueLabel", 32},
    {L"EQ12000HzValueLabel", 33},
    {L"D33DENLabel", 0},
    {L"D3FBMLabel", 13},
    {L"D3ResetLabel", 6},
    {L"D3LChannelLabel", 0},
    {L"D3RChannelLabel", 0},
    {L"D3ConnectLabel", 0},
    {L"D3LBetaValueLabel", 34},
    {L"D3LAlphaValueLabel", 35},
    {L"D3RBetaValueLabel", 36},
    {L"D3RAlphaValueLabel", 37},
    {L"EffectNonLabel", 16},
    {L"EffectTheaterLabel", 17},
    {L"EffectStoneGalleryLabel", 20},
    {L"EffectLivingroomLabel", 19},
    {L"EffectBathroomLabel", 18},
    {L"MicBoostLabel", 21},
    {L"MicMuteLabel", 22},
    {L"MicGainLabel", 0},
    {L"MicValueLabel", 38},
    {L"VirtualENLabel", 47},
    {L"VirtualResetLabel", 48},
    {L"VirtualClockwiseLabel", 49},
    {L"VirtualCounterclockwiseLabel", 50},
    {L"VirtualNarrowLabel", 52},
    {L"VirtualEnlargeLabel", 53},
};

}  // namespace

// The constructor calls this before WireEvents. WireEvents attaches handlers through the pointer
// fields assigned here, and it looks up BeeCheckBox, BeeTimer and BeePlayTimer by name, so all of
// them must exist first.
void TAudioMainForm::Design() {
    SetBorderStyle(ui::BorderStyle::None);
    // The client area is 800 by 500. The demo label the constructor places at (330, 474) lies
    // inside it.
    SetClientSize(800, 500);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetDoubleBuffered(true);
    for (const Part& part : kImages) {
        auto& image = Add<ui::TImage>(part.name);
        image.SetTag(part.tag);
        // Each image is transparent, so the backgrounds created first show through the pictures
        // stacked on them.
        image.SetTransparent(true);
    }
    for (const Part& part : kLabels) {
        auto& label = Add<ui::TLabel>(part.name);
        label.SetTag(part.tag);
        label.SetTransparent(true);
        // The caption starts empty; a language caption record or a status text fills it later.
        label.SetCaption(L"");
    }
    // The 3D page button, Sync and the bee picture are hidden. Page3DLabel is also disabled below,
    // so it stays inactive as well as hidden.
    for (const wchar_t* name : {L"Page3DImage", L"SyncImage", L"BeeImage"})
        Find<ui::TImage>(*this, name)->Hide();
    for (const wchar_t* name : {L"Page3DLabel", L"SyncLabel"})
        Find<ui::TLabel>(*this, name)->Hide();
    Find<ui::TLabel>(*this, L"Page3DLabel")->SetEnabled(false);
    // Three left-line bevels, each 2 by 16, are all created at the origin; nothing here moves
    // them.
    for (const wchar_t* name : {L"Bevel2", L"Bevel3", L"Bevel4"}) {
        auto& bevel = Add<ui::TBevel>(name);
        bevel.SetShape(ui::BevelShape::LeftLine);
        bevel.SetBounds(0, 0, 2, 16);
    }
    // The test beep's state; the switch drawn in the skin's style (shell/bee_switch.h) shows
    // it, below the virtual 7.1 page's buttons, where the shipped skins leave room.
    auto& bee = Add<ui::TCheckBox>(L"BeeCheckBox");
    bee.SetCaption(L"Bee");
    bee.SetBounds(600, 428, 172, 17);
    // The check box holds the bee state but stays hidden; WireEvents binds its OnClick to
    // StartStopBeeTest.
    bee.Hide();
    Add<ui::TImage>(L"BeeSwitchImage").Hide();
    auto& beeCaption = Add<ui::TLabel>(L"BeeSwitchLabel");
    beeCaption.SetTransparent(true);
    beeCaption.SetCaption(L"Bee");
    beeCaption.Hide();
    // The media player is reached only by its name, since no field points to it.
    Add<ui::TMediaPlayer>(L"MediaPlayer");
    auto& beeTimer = Add<ui::TTimer>(L"BeeTimer");
    // Both bee timers start disabled. WireEvents binds BeeTimer (10 ms) to StepBee and
    // BeePlayTimer (100 ms) to LoopBeeSound.
    beeTimer.SetEnabled(false);
    beeTimer.SetInterval(10);
    auto& beePlayTimer = Add<ui::TTimer>(L"BeePlayTimer");
    beePlayTimer.SetEnabled(false);
    beePlayTimer.SetInterval(100);
    Timer = &Add<ui::TTimer>(L"Timer");
    // At 20 ms the timer ticks 50 times a second, and WireEvents binds it to TimerTimer.
    Timer->SetInterval(20);
    // These two list boxes are hidden and reached by name only.
    Add<ui::TDirectoryListBox>(L"DirectoryListBox").Hide();
    Add<ui::TListBox>(L"ListBoxLanguageMap").Hide();
    Add<ui::TSaveDialog>(L"SaveDialog");
    Add<ui::TOpenDialog>(L"OpenDialog");
    ImageList = &Add<ui::TImageList>(L"ImageList");
    PopupMenu = &Add<ui::TPopupMenu>(L"PopupMenu");
    LanguageMenu = &Add<ui::TMenuItem>(L"LanguageMenu");
    LanguageMenu->SetCaption(L"Language");
    SkinMenu = &Add<ui::TMenuItem>(L"SkinMenu");
    SkinMenu->SetCaption(L"Skin");
    ProfileMenu = &Add<ui::TMenuItem>(L"ProfileMenu");
    ProfileMenu->SetCaption(L"Profiles");
    CloseMenu = &Add<ui::TMenuItem>(L"CloseMenu");
    CloseMenu->SetCaption(L"Close");
    // The menu order is Language, Skin, Profiles, Close. AddDemoMenu removes Close and adds it
    // again after Demo, so Close stays last.
    for (ui::TMenuItem* item : {LanguageMenu, SkinMenu, ProfileMenu, CloseMenu})
        PopupMenu->Items().AddItem(*item);
    TrayIcon = &Add<ui::TCTrayIcon>(L"TrayIcon");
    // The tray icon takes its picture from ImageList index 1 and its menu from PopupMenu, so both
    // are created above before it.
    TrayIcon->SetIcons(ImageList);
    TrayIcon->SetIconIndex(1);
    TrayIcon->SetPopupMenu(PopupMenu);
    TrayIcon->SetHideOnMinimize(true);

    // These lookups come after every Add, so each name already exists. Timer, TrayIcon, PopupMenu,
    // ImageList and the menu items were already assigned when they were created.
    MainFormImage = Find<ui::TImage>(*this, L"MainFormImage");
    MainLeftImage = Find<ui::TImage>(*this, L"MainLeftImage");
    CloseImage = Find<ui::TImage>(*this, L"CloseImage");
    MinimizeImage = Find<ui::TImage>(*this, L"MinimizeImage");
    LogoImage = Find<ui::TImage>(*this, L"LogoImage");
    DeviceActiveImage = Find<ui::TImage>(*this, L"DeviceActiveImage");
    DeviceActiveLabel = Find<ui::TLabel>(*this, L"DeviceActiveLabel");
    MicProgressImage = Find<ui::TImage>(*this, L"MicProgressImage");
}

}  // namespace panel::frame
