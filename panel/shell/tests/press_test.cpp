/*
 * Drives the main window through simulated mouse presses and checks how each press reaches its
 * handler: the tag-based device gate, pressed and released pictures and caption colours, page
 * switching, the About window and the test beep switch. PressTest writes one skin and one English
 * language, starts the window on page 1, and each test then sets the device state through
 * form->State() before clicking through the headless backend. Warnings reads every message box the
 * backend has collected so far, so its counts add up over a test. A few stand-alone tests cover
 * the gate table and the readable-colour helpers.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>

#include "panel/device/level_capture.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/pages.h"
#include "panel/shell/press_dispatch.h"
#include "panel/shell/readable_colour.h"
#include "panel/shell/tests/shell_fixture.h"
#include "tests/support/product_data.h"

namespace panel::shell::testing {
namespace {

// Walks every tag from 0 to 260: only tags 0, 1, 4, 14, 15, 28, 29, 49 and 50 may be pressed
// without the device, and streaming the tag names the one that fails.
TEST(PressGateTest, EveryTagAboveOneNeedsTheDeviceExceptTheListedOnes) {
    for (int tag = 0; tag <= 260; ++tag) {
        const bool free = tag <= 1 || tag == 4 || tag == 14 || tag == 15 || tag == 28 ||
                          tag == 29 || tag == 49 || tag == 50;
        EXPECT_EQ(PressNeedsDevice(tag), !free) << tag;
    }
}

// A skin and a language with the buttons, pages and captions the presses use.
class PressTest : public ShellTest {
  protected:
    // Captions may carry their own normal and pressed colours after the text (Save gives 11 and
    // 12, PageEQ 21 and 22); captions without them, such as About, fall back to GlobalFont's
    // ColorUp 100 and ColorDown 200, as later tests check.
    void SetUp() override {
        PutConfig();
        PutPicture(SkinPath(L"Test", L"back.png"), 800, 500);
        // MicGainImage has an empty value, so PutSkin writes no picture for it and the page test
        // expects it hidden on every page; MicBarDownImage's sixth piece, 3, names its page.
        PutSkin(L"Test", {
                             {L"Main", L"MainFormImage", L"back.png,0,0"},
                             {L"Main", L"Menu1ImageUp", L"save_up.png,400,10,90,30"},
                             {L"Main", L"Menu1ImageDown", L"save_down.png,400,10,90,30"},
                             {L"Main", L"Menu3ImageUp", L"about_up.png,600,10,90,30"},
                             {L"Main", L"Menu3ImageDown", L"about_down.png,600,10,90,30"},
                             {L"Main", L"MainLeftImage1", L"side_eq.png,10,300,170,150"},
                             {L"Main", L"MainLeftImage3", L"side_mic.png,10,300,170,150"},
                             {L"Main", L"PageEQUpImage", L"eq_up.png,10,70,170,40"},
                             {L"Main", L"PageEQDownImage", L"eq_down.png,10,70,170,40"},
                             {L"Main", L"PageMicUpImage", L"mic_up.png,10,170,170,40"},
                             {L"Main", L"PageMicDownImage", L"mic_down.png,10,170,170,40"},
                             {L"Main", L"DeviceActiveUpImage", L"light_off.png,24,475,10,10"},
                             {L"Main", L"DeviceActiveDownImage", L"light_on.png,24,475,10,10"},
                             {L"EQ", L"Back_EQImage", L"eq_back.png,210,70,570,380"},
                             {L"EQ", L"EQEQENImageUp", L"en_up.png,240,390,150,40"},
                             {L"EQ", L"EQEQENImageDown", L"en_down.png,240,390,150,40"},
                             {L"Mic", L"Back_MicImage", L"mic_back.png,210,70,570,380"},
                             {L"Mic", L"MicBarDownImage", L"rest.png,450,110,24,220,3"},
                             {L"Mic", L"MicGainImage", L""},
                             {L"3D", L"Back_3DImage", L"d3_back.png,210,70,570,380"},
                         });
        PutLanguage(
            L"English",
            {{L"GlobalFont", {L"ColorUp=100", L"ColorDown=200"}},
             {L"Main",
              {L"LabelMenu1=Save,11,12,,,420,16", L"LabelMenu3=About,,,,,620,16",
               L"LabelPageEQ=EQ,21,22,,,60,80", L"LabelPageMic=Mic,,,,,60,180",
               L"LabelPageEffect=Effect,,,,,60,130", L"LabelWarning=The device is not ready."}},
             {L"EQ", {L"LabelEQEnable=EQ-EN,,,,,270,400"}},
             {L"Mic", {L"LabelMicBoost=Boost,,,,,640,110"}},
             {L"About", {L"LabelAbout=Vyre panel"}}});
        // Start creates the form, so every call that reaches *form must come after it; the
        // language is read and its captions applied before the skin is read and page 1 shown.
        Start();
        form->State().LanguageName = L"English";
        ReadLanguage(*form, L"English");
        ApplyCaptions(*form);
        UseSkin(L"Test");
        ShowPage(*form, 1);
        app->Run();
    }

    // Also checks that every box so far was an OK-only warning titled with the config's
    // InstallAppTitle; the texts come back in the order shown.
    std::vector<std::wstring> Warnings() const {
        std::vector<std::wstring> texts;
        for (const auto& box : backend.MessageBoxes()) {
            EXPECT_EQ(box.caption, L"Vyre 7.1 USB Audio");
            EXPECT_EQ(box.flags, ui::mb::kOk | ui::mb::kIconWarning);
            texts.push_back(box.text);
        }
        return texts;
    }

    // Keeps only the part after the last backslash; with no backslash find_last_of gives npos,
    // npos + 1 wraps to 0, and the whole name is returned.
    std::wstring PictureOf(const std::wstring& image) {
        const std::wstring& file = Image(image).GetPicture().fileName;
        return file.substr(file.find_last_of(L'\\') + 1);
    }
};

// Tag 2 is the Save button's tag here: the image and caption found for it are Menu1Image and
// Menu1Label, and an unused tag gives nullptr.
TEST_F(PressTest, TaggedControlsAreFoundFromTheLastToTheFirstByExactClass) {
    EXPECT_EQ(FindTaggedImage(*form, 2), &Image(L"Menu1Image"));
    EXPECT_EQ(FindTaggedLabel(*form, 2), &Label(L"Menu1Label"));
    EXPECT_EQ(FindTaggedImage(*form, 999), nullptr);
    struct OtherImage : ui::TImage {
        using ui::TImage::TImage;
        std::wstring ClassName() const override { return L"TOtherImage"; }
    };
    // Added after the skin's controls, so a search from the last control back meets it before
    // Menu1Image.
    auto& later = form->Add<ui::TImage>(L"LaterMenu1Image");
    later.SetTag(2);
    // Added last of all with tag 2, yet skipped because its class name is not exactly TImage,
    // which leaves `later` as the answer.
    form->Add<OtherImage>(L"OtherMenu1Image").SetTag(2);
    EXPECT_EQ(FindTaggedImage(*form, 2), &later);
}

// Each of the two clicks, on the picture and on its caption, must raise its own warning, so two
// identical texts are expected.
TEST_F(PressTest, APagePressWithoutTheDeviceWarnsOnceAndChangesNothing) {
    for (const wchar_t* control : {L"PageMicImage", L"PageMicLabel"}) {
        // FindComponent returns a component; the cast gives the control whose bounds Centre needs.
        backend.Click(Centre(*dynamic_cast<ui::TControl*>(form->FindComponent(control))));
        EXPECT_EQ(form->State().CurrentPage, 1) << control;
    }
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>(2, L"The device is not ready.")));
    EXPECT_EQ(PictureOf(L"PageMicImage"), L"mic_up.png");
    EXPECT_EQ(PictureOf(L"PageEQImage"), L"eq_down.png");
    EXPECT_TRUE(Image(L"Back_EQImage").Visible());
    EXPECT_FALSE(Image(L"Back_MicImage").Visible());
}

// Both the plugged device and DeviceActive are set, so the page press passes the gate.
TEST_F(PressTest, SwitchingToTheMicPageStartsTheMeterAndLeavingItStopsIt) {
    machine.device().Plug();
    form->State().DeviceActive = 1;
    backend.Click(Centre(Label(L"PageMicLabel")));
    const frame::MainFormState& s = form->State();
    EXPECT_EQ(s.CurrentPage, 3);
    // A non-zero WaveIn handle shows the level capture was opened on page 3; leaving the page must
    // bring it back to 0.
    EXPECT_NE(s.Device.WaveIn, 0u);
    EXPECT_EQ(PictureOf(L"PageMicImage"), L"mic_down.png");
    EXPECT_EQ(PictureOf(L"PageEQImage"), L"eq_up.png");
    EXPECT_EQ(PictureOf(L"MainLeftImage"), L"side_mic.png");
    EXPECT_TRUE(Image(L"Back_MicImage").Visible());
    EXPECT_FALSE(Image(L"Back_EQImage").Visible());
    EXPECT_EQ(Label(L"PageMicLabel").Font().color, 22u);  // PageEQLabel's selected colour
    EXPECT_EQ(Label(L"PageEQLabel").Font().color, 21u);
    backend.Click(Centre(Image(L"PageEQImage")));
    EXPECT_EQ(s.CurrentPage, 1);
    EXPECT_EQ(s.Device.WaveIn, 0u);
    EXPECT_EQ(PictureOf(L"MainLeftImage"), L"side_eq.png");
    EXPECT_EQ(Label(L"PageEQLabel").Font().color, 22u);
    EXPECT_EQ(Label(L"PageMicLabel").Font().color, 21u);
    EXPECT_TRUE(Warnings().empty());
}

// Each page switch must cost exactly one repaint of the form, whatever the page, including Effect,
// which the in-loop comment does not name.
TEST_F(PressTest, APageSwitchRepaintsTheWindowOnce) {
    machine.device().Plug();
    form->State().DeviceActive = 1;
    // Flushes work queued by the setup so the first `before` count is not raised by it.
    app->Run();
    // The Mic and EQ switches handle the queue between the highlight and the page.
    for (const wchar_t* page : {L"PageMicLabel", L"PageEffectLabel", L"PageEQLabel"}) {
        const int before = backend.Paints(*form);
        backend.Click(Centre(Label(page)));
        app->Run();
        EXPECT_EQ(backend.Paints(*form) - before, 1) << page;
    }
    EXPECT_EQ(form->State().CurrentPage, 1);
}

// The gate fires on the press itself: the warning is already there before the release, and the
// button never shows its down picture or pressed colour.
TEST_F(PressTest, SaveWithoutTheDeviceWarnsOnThePressAndStillReleases) {
    ui::TImage& save = Image(L"Menu1Image");
    backend.Press(Centre(save));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"The device is not ready."});
    EXPECT_EQ(PictureOf(L"Menu1Image"), L"save_up.png");
    backend.Release(Centre(save));
    EXPECT_EQ(PictureOf(L"Menu1Image"), L"save_up.png");
    EXPECT_EQ(Label(L"Menu1Label").Font().color, 11u);
}

// With the device ready, pressing either the picture or its caption shows save_down.png and
// caption colour 12; the release restores save_up.png and 11.
TEST_F(PressTest, AButtonShowsItsPressedPictureAndCaptionUntilTheRelease) {
    form->State().DeviceActive = 1;
    for (const wchar_t* control : {L"Menu1Image", L"Menu1Label"}) {
        const ui::Point at = Centre(*dynamic_cast<ui::TControl*>(form->FindComponent(control)));
        backend.Press(at);
        EXPECT_EQ(PictureOf(L"Menu1Image"), L"save_down.png") << control;
        EXPECT_EQ(Label(L"Menu1Label").Font().color, 12u) << control;
        backend.Release(at);
        EXPECT_EQ(PictureOf(L"Menu1Image"), L"save_up.png") << control;
        EXPECT_EQ(Label(L"Menu1Label").Font().color, 11u) << control;
    }
    EXPECT_TRUE(Warnings().empty());
}

// The first right click lands on the Save button and must not end the application; (790, 490) lies
// on the 800 x 500 background outside every button and ends it.
TEST_F(PressTest, ARightClickClosesOnTheBackgroundButNotOnAButton) {
    backend.Click(Centre(Image(L"Menu1Image")), ui::MouseButton::Right);
    EXPECT_FALSE(app->Terminated());
    backend.Click(form->ClientToScreen({790, 490}), ui::MouseButton::Right);
    EXPECT_TRUE(app->Terminated());
}

// Without the device the About press shows nothing and raises no warning; with it, the About form
// opens modally with the language's text in GlobalFont's ColorUp, 100.
TEST_F(PressTest, AboutOpensOnlyWithTheDevice) {
    std::vector<std::wstring> shown;
    backend.OnModal = [&](ui::TForm& about) { shown.push_back(about.Caption()); };
    backend.Click(Centre(Image(L"Menu3Image")));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Warnings().empty());  // About is not gated
    form->State().DeviceActive = 1;
    backend.Click(Centre(Label(L"Menu3Label")));
    ASSERT_EQ(shown, std::vector<std::wstring>{L"About"});
    auto* about = dynamic_cast<shell::TAboutForm*>(app->FindComponent(L"AboutForm"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->AboutLabel->Caption(), L"Vyre panel");
    EXPECT_EQ(about->AboutLabel->Font().color, 100u);
}

// The About window shows the program's version, in a text colour readable on its face (the
// fixture's About colour is dark; the shipped languages' is the skin's light grey), and OK,
// Enter and Escape (the dialog manager's IDOK and IDCANCEL commands) close it.
TEST_F(PressTest, AboutShowsTheVersionReadablyAndClosesWithOkEnterAndEscape) {
    machine.files().Put(kProgram, {1});
    machine.environment().SetFileVersion(kProgram, 0x00010002, 0x00030004);
    form->State().DeviceActive = 1;
    struct Case {
        const char* name;
        ui::TColor languageColour;
        ui::TColor shown;
        int result;
    };
    // In the first and third cases the language's colour is replaced by black on the button face;
    // in the second it is kept; each case closes the window a different way and expects that modal
    // result.
    const Case cases[] = {{"OK", 0x00DCD1C9, ui::kClBlack, ui::kMrOk},
                          {"Enter", 0x00000064, 0x00000064, ui::kMrOk},
                          {"Escape", 0x00FFFFFF, ui::kClBlack, ui::kMrCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overrides LabelAbout's normal colour in the loaded language, so the next opening of
        // About uses it.
        form->State().Language.captions[L"LabelAbout"].entry.colourUp =
            static_cast<std::int32_t>(c.languageColour);
        // Starts at -1 so a case whose modal handler never ran fails the comparison below.
        int result = -1;
        backend.OnModal = [&](ui::TForm& shown) {
            auto& about = dynamic_cast<shell::TAboutForm&>(shown);
            EXPECT_EQ(about.VersionLabel->Caption(), L"Version 1.2.3.4");
            EXPECT_TRUE(about.VersionLabel->Visible());
            EXPECT_EQ(about.AboutLabel->Font().color, c.shown);
            // Whatever colour is shown, its contrast against the button face must reach 4.5.
            EXPECT_GE(shell::ContrastRatio(about.AboutLabel->Font().color, ui::kClBtnFace), 4.5);
            if (c.result == ui::kMrCancel) {
                about.Perform(0x0111, 2, 0);  // WM_COMMAND IDCANCEL
            } else if (std::string(c.name) == "Enter") {
                about.Perform(0x0111, 1, 0);  // WM_COMMAND IDOK
            } else {
                about.OkButton->UserClick();
            }
            result = about.ModalResult();
        };
        backend.Click(Centre(Label(L"Menu3Label")));
        EXPECT_EQ(result, c.result);
    }
}

TEST(ReadableColour, ALanguagesColourIsKeptWhereItReadsAndReplacedWhereItDoesNot) {
    struct Case {
        ui::TColor text;
        ui::TColor background;
        ui::TColor readable;
    };
    // The fourth case has text too close to its dark background and expects white, not black, as
    // the replacement; the third keeps the same text colour because its background differs.
    for (const Case& c :
         {Case{0x00DCD1C9, ui::kClBtnFace, ui::kClBlack},
          Case{0x00000064, ui::kClBtnFace, 0x00000064}, Case{0x00DCD1C9, 0x00201810, 0x00DCD1C9},
          Case{0x00303030, 0x00202020, ui::kClWhite}})
        EXPECT_EQ(shell::ReadableOn(c.text, c.background), c.readable) << std::hex << c.text;
    // The ratio's ends: black on white gives 21 and a colour on itself gives 1.
    EXPECT_DOUBLE_EQ(shell::ContrastRatio(ui::kClBlack, ui::kClWhite), 21.0);
    EXPECT_DOUBLE_EQ(shell::ContrastRatio(0x00808080, 0x00808080), 1.0);
}

// The test beep's switch in the skin's style: the skin's device light, off or on, and "Bee" in
// the language's normal or selected colour. A click on either checks or unchecks the test
// beep; the switch follows the box.
TEST_F(PressTest, TheBeeSwitchIsDrawnFromTheSkinAndTogglesTheTestBeep) {
    // The shipped bee.wav is copied from the product stage into the simulated program folder,
    // where the test beep reads it.
    std::ifstream sound(testsupport::ProductStageDir() / "bee.wav", std::ios::binary);
    machine.files().Put(
        std::wstring(kAppFolder) + L"bee.wav",
        platform::Bytes{std::istreambuf_iterator<char>(sound), std::istreambuf_iterator<char>()});
    form->State().DeviceActive = 1;
    // Page 4 holds the switch; it starts unchecked with the off light and GlobalFont's ColorUp
    // 100.
    ShowPage(*form, 4);
    auto* box = dynamic_cast<ui::TCheckBox*>(form->FindComponent(L"BeeCheckBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Label(L"BeeSwitchLabel").Visible());
    EXPECT_EQ(PictureOf(L"BeeSwitchImage"), L"light_off.png");
    EXPECT_EQ(Label(L"BeeSwitchLabel").Font().color, 100u);
    EXPECT_EQ(Label(L"BeeSwitchLabel").Caption(), L"Bee");
    struct Step {
        const wchar_t* clicked;
        bool checked;
        const wchar_t* light;
        ui::TColor colour;
    };
    // Clicks alternate between the caption and the light, and each one flips the box, so the four
    // steps go on, off, on, off with the light and colour following.
    for (const Step& step : {Step{L"BeeSwitchLabel", true, L"light_on.png", 200},
                             Step{L"BeeSwitchImage", false, L"light_off.png", 100},
                             Step{L"BeeSwitchImage", true, L"light_on.png", 200},
                             Step{L"BeeSwitchLabel", false, L"light_off.png", 100}}) {
        auto* control = dynamic_cast<ui::TControl*>(form->FindComponent(step.clicked));
        backend.Click(Centre(*control));
        EXPECT_EQ(box->Checked(), step.checked) << step.clicked;
        EXPECT_EQ(PictureOf(L"BeeSwitchImage"), step.light) << step.clicked;
        EXPECT_EQ(Label(L"BeeSwitchLabel").Font().color, step.colour) << step.clicked;
        // The real check box stays hidden throughout; only the skin-drawn switch is shown.
        EXPECT_FALSE(box->Visible());
    }
    // Another page hides it.
    ShowPage(*form, 1);
    EXPECT_FALSE(Label(L"BeeSwitchLabel").Visible());
    EXPECT_FALSE(Image(L"BeeSwitchImage").Visible());
}

// Tag 77 has no image, so both handlers must return quietly; DeviceActive is set so the gate
// itself raises no warning.
TEST_F(PressTest, ACaptionWithoutAPictureOfItsTagIsIgnored) {
    form->State().DeviceActive = 1;
    auto& orphan = form->Add<ui::TLabel>(L"OrphanLabel");
    orphan.SetTag(77);
    OnLabelMouseDown(*form, orphan);
    OnLabelMouseUp(*form, orphan);
    EXPECT_TRUE(Warnings().empty());
}

// Each row lists which page-owned pictures page `c.page` shows; the unconditional checks hold on
// all four pages.
TEST_F(PressTest, PagesShowTheirOwnPicturesAndThoseOfEveryPage) {
    struct Case {
        int page;
        bool eq, mic, barDown, back;
    };
    // MicBarDownImage names page 3 itself; MainFormImage belongs to every page.
    for (const Case& c : {Case{1, true, false, false, true}, Case{2, false, false, false, true},
                          Case{3, false, true, true, true}, Case{4, false, false, false, true}}) {
        ShowPage(*form, c.page);
        EXPECT_EQ(Image(L"Back_EQImage").Visible(), c.eq) << c.page;
        EXPECT_EQ(Image(L"Back_MicImage").Visible(), c.mic) << c.page;
        EXPECT_EQ(Image(L"MicBarDownImage").Visible(), c.barDown) << c.page;
        EXPECT_EQ(Image(L"MainFormImage").Visible(), c.back) << c.page;
        EXPECT_FALSE(Image(L"MicGainImage").Visible()) << c.page;  // no file: never
        EXPECT_TRUE(Image(L"Back_3DImage").Visible()) << c.page;   // as the skin left it
        EXPECT_FALSE(Label(L"Page3DLabel").Visible()) << c.page;
        EXPECT_FALSE(Label(L"SyncLabel").Visible()) << c.page;
        // The test beep's switch, drawn in the skin's style; its check box is never shown.
        EXPECT_FALSE(dynamic_cast<ui::TCheckBox*>(form->FindComponent(L"BeeCheckBox"))->Visible())
            << c.page;
        EXPECT_EQ(Label(L"BeeSwitchLabel").Visible(), c.page == 4) << c.page;
        EXPECT_EQ(Image(L"BeeSwitchImage").Visible(), c.page == 4) << c.page;
        EXPECT_EQ(Label(L"MicBoostLabel").Visible(), c.page == 3) << c.page;
        EXPECT_TRUE(Label(L"Menu1Label").Visible()) << c.page;
    }
}

// With EqEnable 1, ShowPage picks the down record, whose empty value hides the picture; with 0 it
// shows the up record.
TEST_F(PressTest, TheToggleShownByShowPageIsTheRecordOfItsState) {
    form->State().EqEnable = 1;
    // SkinSetting.ini is written again with only these two records plus the fixture's numeric
    // keys, and UseSkin rereads and applies it.
    PutSkin(L"Test", {{L"EQ", L"EQEQENImageUp", L"en_up.png,240,390,150,40"},
                      {L"EQ", L"EQEQENImageDown", L""}});
    UseSkin(L"Test");
    ShowPage(*form, 1);
    EXPECT_FALSE(Image(L"EQEQENImage").Visible());
    form->State().EqEnable = 0;
    ShowPage(*form, 1);
    EXPECT_TRUE(Image(L"EQEQENImage").Visible());
}

// The first click is gated: EqEnable stays 0 and one warning appears; once the device is ready the
// caption and the picture each toggle it.
TEST_F(PressTest, ASettingPressReachesTheSettingsModelOnlyWithTheDevice) {
    ui::TImage& enable = Image(L"EQEQENImage");
    backend.Click(Centre(enable));
    EXPECT_EQ(form->State().EqEnable, 0);
    EXPECT_EQ(Warnings().size(), 1u);
    form->State().DeviceActive = 1;
    backend.Click(Centre(Label(L"EQEQENLabel")));
    EXPECT_EQ(form->State().EqEnable, 1);
    backend.Click(Centre(enable));
    EXPECT_EQ(form->State().EqEnable, 0);
    // Still one, because the list holds every box so far and the later presses added none.
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(PressTest, EachEffectButtonSelectsTheEffectItShows) {
    const wchar_t* kStems[] = {L"Non", L"Theater", L"Bathroom", L"Livingroom", L"StoneGallery"};
    std::vector<SkinLine> lines;
    for (int n = 0; n < 5; ++n) {
        const std::wstring stem = kStems[n];
        // For n = 2 this gives ",230,210", so the pictures stack 60 pixels apart from y 90.
        const std::wstring place =
            L"," + std::to_wstring(230) + L"," + std::to_wstring(90 + 60 * n);
        lines.push_back(
            {L"Effect", L"EffectButton" + stem + L"ImageUp", stem + L"_up.png" + place});
        lines.push_back(
            {L"Effect", L"EffectButton" + stem + L"ImageDown", stem + L"_down.png" + place});
        // The second family of records, which a selection applies last.
        lines.push_back({L"Effect", L"Effect" + stem + L"UpImage", stem + L"_up.png" + place});
        lines.push_back({L"Effect", L"Effect" + stem + L"DownImage", stem + L"_down.png" + place});
    }
    PutSkin(L"Test", lines);
    UseSkin(L"Test");
    ShowPage(*form, 2);
    form->State().DeviceActive = 1;
    const std::wstring kLabels[] = {L"EffectNonLabel", L"EffectTheaterLabel",
                                    L"EffectBathroomLabel", L"EffectLivingroomLabel",
                                    L"EffectStoneGalleryLabel"};
    for (int n = 0; n < 5; ++n) {
        // The button showing the effect's picture, where that picture lies.
        ui::TControl* button = form->ControlAtPos({235, 95 + 60 * n}, false);
        ASSERT_NE(button, nullptr);
        const std::wstring& file = dynamic_cast<ui::TImage&>(*button).GetPicture().fileName;
        EXPECT_NE(file.find(kStems[n]), std::wstring::npos) << n;
        backend.Click(form->ClientToScreen({235, 95 + 60 * n}));
        EXPECT_EQ(form->State().CurrentEffect, n + 1) << kStems[n];
        // Cleared so the caption press below must set the effect itself.
        form->State().CurrentEffect = 0;
        OnLabelMouseDown(*form, Label(kLabels[n]));
        EXPECT_EQ(form->State().CurrentEffect, n + 1) << kLabels[n];
    }
}

// While the test beep's box is checked, pressing Reset leaves reset_up.png in place; once
// unchecked, the press shows reset_down.png and the release restores the up picture.
TEST_F(PressTest, TheSpeakerResetIsIgnoredWhileTheTestBeepRuns) {
    PutSkin(L"Test",
            {{L"Virtual7ch1", L"VirtualResetUpImage", L"reset_up.png,600,380,170,40"},
             {L"Virtual7ch1", L"VirtualResetDownImage", L"reset_down.png,600,380,170,40"}});
    UseSkin(L"Test");
    ShowPage(*form, 4);
    form->State().DeviceActive = 1;
    // The test sound the check box plays, as shipped.
    std::ifstream sound(testsupport::ProductStageDir() / "bee.wav", std::ios::binary);
    machine.files().Put(
        std::wstring(kAppFolder) + L"bee.wav",
        platform::Bytes{std::istreambuf_iterator<char>(sound), std::istreambuf_iterator<char>()});
    ui::TImage& reset = Image(L"VirtualResetImage");
    auto* bee = dynamic_cast<ui::TCheckBox*>(form->FindComponent(L"BeeCheckBox"));
    bee->SetChecked(true);
    backend.Press(Centre(reset));
    EXPECT_EQ(PictureOf(L"VirtualResetImage"), L"reset_up.png");
    backend.Release(Centre(reset));
    bee->SetChecked(false);
    backend.Press(Centre(reset));
    EXPECT_EQ(PictureOf(L"VirtualResetImage"), L"reset_down.png");
    backend.Release(Centre(reset));
    EXPECT_EQ(PictureOf(L"VirtualResetImage"), L"reset_up.png");
}

TEST_F(PressTest, WithSeparatorsThePageCaptionsStandInARow) {
    // Given here, so PutSkin does not add its default BevelLine=0.
    PutSkin(L"Test", {{L"Main", L"BevelLine", L"1"}});
    UseSkin(L"Test");
    ApplyCaptions(*form);
    auto bevel = [this](const wchar_t* name) {
        return dynamic_cast<ui::TBevel*>(form->FindComponent(name));
    };
    ASSERT_TRUE(bevel(L"Bevel2")->Visible());
    const ui::TLabel& eq = Label(L"PageEQLabel");
    // Each separator starts at the right edge of the caption before it, at the same top, and the
    // next caption starts 5 pixels after the separator.
    EXPECT_EQ(bevel(L"Bevel2")->Left(), eq.Left() + eq.Width());
    EXPECT_EQ(bevel(L"Bevel2")->Top(), eq.Top());
    EXPECT_EQ(Label(L"PageEffectLabel").Left(), bevel(L"Bevel2")->Left() + 5);
    const ui::TLabel& effect = Label(L"PageEffectLabel");
    EXPECT_EQ(bevel(L"Bevel3")->Left(), effect.Left() + effect.Width());
    EXPECT_EQ(Label(L"PageMicLabel").Left(), bevel(L"Bevel3")->Left() + 5);
    EXPECT_EQ(Label(L"PageVirtual7p1Label").Left(), bevel(L"Bevel4")->Left() + 5);
    // With BevelLine 0 the separators are hidden again on the next apply.
    PutSkin(L"Test", {{L"Main", L"BevelLine", L"0"}});
    UseSkin(L"Test");
    EXPECT_FALSE(bevel(L"Bevel2")->Visible());
}

// The value captions of the EQ and 3D knobs stay hidden whichever page is shown.
TEST_F(PressTest, TheKnobValueCaptionsStayHidden) {
    for (int page = 1; page <= 4; ++page) {
        ShowPage(*form, page);
        for (const wchar_t* name : {L"EQ60HzValueLabel", L"D3LAlphaValueLabel"})
            EXPECT_FALSE(Label(name).Visible()) << page;
    }
}

}  // namespace
}  // namespace panel::shell::testing
