/*
 * Tests language reading and caption application on a test machine that the shell fixture
 * provides. The screen factor test checks font scaling by dpi and OS class. The LanguageTest
 * fixture writes a configuration, a skin and an English language file, then starts the window; Use
 * reads and applies a language by name. The other cases check the GlobalFont defaults, hidden
 * captions, screen scaling, the older layout shift, how a bad number stops the reading, and the
 * selected colours.
 */
#include <gtest/gtest.h>

#include "panel/shell/appearance.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/tests/shell_fixture.h"

namespace panel::shell::testing {
namespace {

TEST(ScreenFactorTest, FontSizesFollowTheScreenDensityAndTheWindowsClass) {
    struct Case {
        int dpi;
        int osClass;
        int points;
        int expected;
    };
    // At 96 dpi, class 6 keeps the size and class 4 scales by 0.9 (10 -> 9). At 120 dpi, class 6
    // gives 0.8 (10 -> 8).
    const Case cases[] = {
        {96, 6, 10, 10},
        {96, 4, 10, 9},
        {120, 6, 10, 8},
        {120, 4, 10, 7},
        {144, 6, 10, 7},
        {144, 1, 15, 10},
        {110, 6, 10, 10},
        {192, 4, 12, 12},
        // Halves go to the even neighbour: 13.5 -> 14, 4.5 -> 4, 22.5 -> 22.
        {96, 4, 15, 14},
        {96, 4, 5, 4},
        {96, 2, 25, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledFontSize(c.points, ScreenFactor(c.dpi, c.osClass)), c.expected)
            << c.dpi << " dpi, class " << c.osClass << ", " << c.points << " points";
    }
}

class LanguageTest : public ShellTest {
  protected:
    void SetUp() override {
        PutConfig();
        PutSkin(L"Test", {});
        PutLanguage(L"English", kEnglish);
        Start();
    }
    // Also sets LanguageName, so the state names the language just read.
    void Use(const std::wstring& name) {
        form->State().LanguageName = name;
        ReadLanguage(*form, name);
        ApplyCaptions(*form);
    }

    // A caption entry holds text, up colour, down colour, font, size, left, top and optionally
    // width and height. An empty piece leaves that value to the global defaults or to the label.
    const IniText kEnglish = {
        {L"GlobalFont", {L"ColorUp=0x00C0C0C0", L"ColorDown=255", L"Font=Segoe UI", L"FontSize=9"}},
        {L"Main",
         {L"LabelMenu1=Save,0x000010,0x000020,,,454,20", L"LabelPageEQ=EQ,1,2,,,60,85",
          L"LabelPageMic=Mic,,,,,60,189", L"LabelSync=(null)", L"LabelSX=S1",
          L"LabelCompanyName=Vyre,,,Arial,12,60,8,100,30", L"LabelWarning=Not ready"}},
        {L"EQ",
         {L"LabelEQS1=Flat,16,17", L"LabelEQS3=Rock,48,49", L"LabelEQReset=RESET,,,,,100,328"}},
        {L"Effect", {L"LabelEffectNothing=Nothing", L"LabelEffectTheater=Theater,5,6"}},
    };
};

TEST_F(LanguageTest, AnEntryGivesWhatItHasAndTheGlobalDefaultsTheRest) {
    ui::TLabel& company = Label(L"CompanyNameLabel");
    ui::TLabel& nothing = Label(L"EffectNonLabel");
    nothing.SetBounds(3, 4, nothing.Width(), nothing.Height());
    form->State().CurrentEffect = 2;  // "Nothing" in its normal colour
    Use(L"English");
    EXPECT_EQ(company.Caption(), L"Vyre");
    // The entry has no colour, so the global ColorUp 0xC0C0C0 applies.
    EXPECT_EQ(company.Font(), (ui::TFont{L"Arial", 12, 0xC0C0C0, false}));
    // Width 100 and height 30 come from the entry: right = 60 + 100 and bottom = 8 + 30.
    EXPECT_EQ(company.BoundsRect(), (ui::Rect{60, 8, 160, 38}));
    // Only a text: the global colour, font and size; the place stays.
    EXPECT_EQ(nothing.Caption(), L"Nothing");
    EXPECT_EQ(nothing.Font(), (ui::TFont{L"Segoe UI", 9, 0xC0C0C0, false}));
    EXPECT_EQ(nothing.Left(), 3);
    EXPECT_EQ(nothing.Top(), 4);
}

TEST_F(LanguageTest, AnEntryWithoutGlobalDefaultsKeepsTheLabelsFont) {
    PutLanguage(L"Plain", {{L"Effect", {L"LabelEffectNothing=Nothing"}}});
    ui::TLabel& nothing = Label(L"EffectNonLabel");
    const ui::TFont before = nothing.Font();
    Use(L"Plain");
    EXPECT_EQ(nothing.Caption(), L"Nothing");
    EXPECT_EQ(nothing.Font(), before);
    // Without a GlobalFont section the globals hold the kNo markers, and with them in place the
    // label keeps its font.
    EXPECT_EQ(form->State().Language.global.colorUp, model::kNoColour);
    EXPECT_EQ(form->State().Language.global.fontSize, model::kNoFontSize);
}

TEST_F(LanguageTest, EmptyAndNullCaptionsAreHidden) {
    Use(L"English");
    EXPECT_TRUE(Label(L"Menu1Label").Visible());
    EXPECT_FALSE(Label(L"SyncLabel").Visible());       // "(null)"
    EXPECT_FALSE(Label(L"Menu2Label").Visible());      // no entry
    EXPECT_FALSE(Label(L"D3ConnectLabel").Visible());  // no entry
}

TEST_F(LanguageTest, SizesAreScaledForTheScreen) {
    // At 120 dpi with the fixture's OS class the factor is 0.8, as the expectations below show.
    machine.environment().SetScreen({1920, 1080, 120});
    Use(L"English");
    EXPECT_EQ(Label(L"CompanyNameLabel").Font().size, 10);  // 12 x 0.8 = 9.6
    EXPECT_EQ(Label(L"Menu1Label").Font().size, 7);         // 9 x 0.8 = 7.2
}

TEST_F(LanguageTest, TheOlderLayoutShiftsCaptionsOfAPageOnly) {
    model::LanguageRecords records;
    ReadLanguageFile(api.profile, std::wstring(kAppFolder) + L"Language\\English\\Language.ini", 1,
                     records);
    // LabelEQReset is on page 1, so the older layout moves it from 100,328 to 296,380. LabelMenu1
    // is on page 0 and keeps 454,20.
    EXPECT_EQ(records.Caption(L"LabelEQReset").entry.left, 296);
    EXPECT_EQ(records.Caption(L"LabelEQReset").entry.top, 380);
    EXPECT_EQ(records.Caption(L"LabelMenu1").entry.left, 454);
    EXPECT_EQ(records.Caption(L"LabelMenu1").entry.top, 20);
    EXPECT_EQ(records.Caption(L"LabelEQReset").page, 1);
    EXPECT_EQ(records.Caption(L"LabelMenu1").page, 0);
}

TEST_F(LanguageTest, ABadNumberEndsTheReadingAndKeepsTheCaptionsBeforeIt) {
    PutLanguage(L"Bad", {{L"GlobalFont", {L"ColorUp=7"}},
                         {L"Main", {L"LabelMenu1=Save", L"LabelMenu2=Load,12,zz,Arial"}},
                         {L"EQ", {L"LabelEQS1=Flat"}}});
    model::LanguageRecords records;
    try {
        ReadLanguageFile(api.profile, std::wstring(kAppFolder) + L"Language\\Bad\\Language.ini", 0,
                         records);
        FAIL();
    } catch (const ui::Error& e) {
        EXPECT_EQ(e.Kind(), ui::ErrorKind::Conversion);
        EXPECT_EQ(e.Message(), L"'zz' is not a valid integer value");
    }
    // Everything read before 'zz' stays: GlobalFont, LabelMenu1, and LabelMenu2's text and up
    // colour. Its font piece after the bad one is never set, and the EQ section is never reached.
    EXPECT_EQ(records.global.colorUp, 7);
    EXPECT_EQ(records.Caption(L"LabelMenu1").entry.text, L"Save");
    EXPECT_EQ(records.Caption(L"LabelMenu2").entry.text, L"Load");
    EXPECT_EQ(records.Caption(L"LabelMenu2").entry.colourUp, 12);
    EXPECT_FALSE(records.Caption(L"LabelMenu2").entry.fontName.has_value());
    EXPECT_EQ(records.captions.count(L"LabelEQS1"), 0u);
}

TEST_F(LanguageTest, ABadGlobalNumberIsAConversionErrorToo) {
    PutLanguage(L"Bad", {{L"GlobalFont", {L"FontSize=big"}}});
    model::LanguageRecords records;
    EXPECT_THROW(
        ReadLanguageFile(api.profile, std::wstring(kAppFolder) + L"Language\\Bad\\Language.ini", 0,
                         records),
        ui::Error);
}

TEST_F(LanguageTest, SelectedColoursFollowPagePresetEffectAndSettings) {
    frame::MainFormState& s = form->State();
    // Page 3 is the Mic page. PageMicLabel has no colours of its own, so the global ColorDown 255
    // marks it as selected, while PageEQLabel shows its up colour 1.
    s.CurrentPage = 3;
    s.CurrentPreset = 3;
    s.CurrentEffect = 2;
    Use(L"English");
    EXPECT_EQ(Label(L"PageMicLabel").Font().color, 255u);  // the global selected colour
    EXPECT_EQ(Label(L"PageEQLabel").Font().color, 1u);
    // Preset 3 is selected, so EQS3 shows its down colour 49 and EQS1 its up colour 16. SXLabel
    // takes the selected preset's caption.
    EXPECT_EQ(Label(L"EQS3Label").Font().color, 49u);
    EXPECT_EQ(Label(L"EQS1Label").Font().color, 16u);
    EXPECT_EQ(Label(L"EffectTheaterLabel").Font().color, 6u);
    EXPECT_EQ(Label(L"SXLabel").Caption(), L"Rock");
    // A language change keeps them.
    PutLanguage(L"German", {{L"Main", {L"LabelPageEQ=EQ,1,2", L"LabelPageMic=Mikro,3,4"}},
                            {L"EQ", {L"LabelEQS3=Rock,7,8"}},
                            {L"Effect", {L"LabelEffectTheater=Kino,9,10"}}});
    // Use re-reads only the language and leaves the page, preset and effect as they were, so the
    // new file's down colours 4, 8 and 10 apply at once.
    Use(L"German");
    EXPECT_EQ(s.CurrentPage, 3);
    EXPECT_EQ(Label(L"PageMicLabel").Font().color, 4u);
    EXPECT_EQ(Label(L"EQS3Label").Font().color, 8u);
    EXPECT_EQ(Label(L"EffectTheaterLabel").Font().color, 10u);
}

TEST_F(LanguageTest, CaptionColoursAreShownThroughTheSharedCall) {
    Use(L"English");
    ui::TLabel& preset = Label(L"EQS1Label");
    // true selects the down colour and false the up colour.
    ShowCaptionColour(*form, preset, true);
    EXPECT_EQ(preset.Font().color, 17u);
    ShowCaptionColour(*form, preset, false);
    EXPECT_EQ(preset.Font().color, 16u);
    ui::TLabel& reset = Label(L"EQResetLabel");  // no colours of its own: the global ones
    ShowCaptionColour(*form, reset, true);
    EXPECT_EQ(reset.Font().color, 255u);
    ShowCaptionColour(*form, reset, false);
    EXPECT_EQ(reset.Font().color, 0xC0C0C0u);
}

}  // namespace
}  // namespace panel::shell::testing
