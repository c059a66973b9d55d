/*
 * Tests the tray menu's Language and Skin submenus through the fake backend, the way a user picks
 * an entry from the tray icon. SetUp writes two skins, three language folders and a per-user copy,
 * starts the shell, and then switches by hand to German and Midnight on page 1, so each test
 * begins from a known state. The tests check the menu contents and check marks, the captions,
 * pictures, speakers and knobs after a switch, and the status row. They also check the single
 * repaint per switch, the writes to the per-user file, and how a skin or language that fails to
 * read is reported.
 */
#include <gtest/gtest.h>

#include "panel/frame/device_presence.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_reader.h"
#include "panel/shell/pages.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "panel/shell/tests/shell_fixture.h"
#include "panel/shell/tray_menus.h"

namespace panel::shell::testing {
namespace {

class TrayTest : public ShellTest {
  protected:
    void SetUp() override {
        PutConfig();
        PutPicture(SkinPath(L"Midnight", L"back.png"), 800, 500);
        PutPicture(SkinPath(L"Daylight", L"back.png"), 640, 400);
        PutSkin(L"Midnight", {{L"Main", L"MainFormImage", L"back.png,0,0"},
                              {L"EQ", L"Back_EQImage", L"eq_dark.png,210,70,570,380"}});
        PutSkin(L"Daylight", {{L"Main", L"MainFormImage", L"back.png,0,0"},
                              {L"EQ", L"Back_EQImage", L"eq_light.png,210,70,570,380"},
                              {L"Virtual7ch1", L"VirtualCenter", L"300,200,220"}});
        PutLanguage(L"English",
                    {{L"Main",
                      {L"LabelPageEQ=EQ,1,2", L"LabelPageMic=Mic,1,2", L"LabelActive=Connected",
                       L"LabelUnDriver=No driver", L"LabelUnactive=No device"}},
                     {L"EQ", {L"LabelEQS2=Rock,3,4"}}});
        PutLanguage(L"German",
                    {{L"Main",
                      {L"LabelPageEQ=EQ,5,6", L"LabelPageMic=Mikro,5,6", L"LabelActive=Verbunden",
                       L"LabelUnDriver=Kein Treiber", L"LabelUnactive=Kein Geraet"}},
                     {L"EQ", {L"LabelEQS2=Rock,7,8"}}});
        // Unnamed has no display name in the folder map, so its menu entry gets an empty caption.
        PutLanguage(L"Unnamed", {});
        PutIni(kUserConfig,
               {{L"Language", {L"DefaultLanguage=English"}}, {L"Skin", {L"DefaultSkin=Midnight"}}});
        Start();
        frame::MainFormState& s = form->State();
        s.LanguageName = L"German";
        // German is set here although the per-user copy says English, so a choice from the tray is
        // seen to change it.
        ReadLanguage(*form, s.LanguageName);
        ApplyCaptions(*form);
        UseSkin(L"Midnight");
        ShowPage(*form, 1);
        // Running the application once handles the messages the start queued before any test
        // begins.
        app->Run();
    }

    // The captions of the entries in menu order.
    std::vector<std::wstring> Captions(const ui::TMenuItem& menu) {
        std::vector<std::wstring> captions;
        for (int i = 0; i < menu.Count(); ++i)
            captions.push_back(menu.Item(i).Caption());
        return captions;
    }
    // The check marks of the entries in menu order.
    std::vector<bool> Checks(const ui::TMenuItem& menu) {
        std::vector<bool> checks;
        for (int i = 0; i < menu.Count(); ++i)
            checks.push_back(menu.Item(i).Checked());
        return checks;
    }
    // As a user does it: right click on the tray icon, then the entry.
    void Choose(ui::TMenuItem& item) {
        // The entry is set before the tray message so that the menu the message opens returns it.
        backend.ChooseMenuItem(&item);
        backend.TrayMessage(ui::msg::kRButtonUp);
    }
    std::wstring UserValue(const wchar_t* section, const wchar_t* key) {
        // Reads a key from the per-user file, with an empty default and room for 256 characters.
        return api.profile.GetString(section, key, L"", 256, kUserConfig);
    }
};

TEST_F(TrayTest, TheMenusListTheFoldersAndCheckTheCurrentOnes) {
    EXPECT_EQ(BuildLanguageMenu(*form), 3);
    EXPECT_EQ(Captions(*form->LanguageMenu),
              (std::vector<std::wstring>{L"English", L"Deutsch", L""}));
    EXPECT_EQ(Checks(*form->LanguageMenu), (std::vector<bool>{false, true, false}));
    auto* map = frame::Find<ui::TListBox>(*form, L"ListBoxLanguageMap");
    // The map holds the folder names in the same order as the entries, which is how a clicked
    // entry finds its folder.
    EXPECT_EQ(map->Items(), (std::vector<std::wstring>{L"English", L"German", L"Unnamed"}));
    EXPECT_EQ(BuildSkinMenu(*form), 2);
    EXPECT_EQ(Captions(*form->SkinMenu), (std::vector<std::wstring>{L"Daylight", L"Midnight"}));
    // The skin folders are listed as Daylight then Midnight, so the current skin Midnight is the
    // second entry.
    EXPECT_EQ(Checks(*form->SkinMenu), (std::vector<bool>{false, true}));
    // A name that names no folder checks the first entry.
    form->State().SkinName = L"Gone";
    BuildSkinMenu(*form);
    EXPECT_EQ(Checks(*form->SkinMenu), (std::vector<bool>{true, false}));
}

TEST_F(TrayTest, ALanguageChosenInTheTrayIsAppliedAndStored) {
    frame::MainFormState& s = form->State();
    // Page 3 and preset 2 are set first, so their selected colours can be checked after the
    // switch.
    s.CurrentPage = 3;
    s.CurrentPreset = 2;
    ApplyCaptions(*form);
    ShowPage(*form, 3);
    BuildLanguageMenu(*form);
    Choose(form->LanguageMenu->Item(0));
    EXPECT_EQ(s.LanguageName, L"English");
    EXPECT_EQ(Checks(*form->LanguageMenu), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Label(L"PageMicLabel").Caption(), L"Mic");
    // Colour 2 is English's selected colour for Mic (German's would be 6), so the page was shown
    // again in the new language.
    EXPECT_EQ(Label(L"PageMicLabel").Font().color, 2u);  // the page stays selected
    EXPECT_EQ(Label(L"EQS2Label").Font().color, 4u);     // and the preset
    EXPECT_EQ(s.CurrentPage, 3);
    EXPECT_TRUE(Label(L"PageMicLabel").Visible());
    EXPECT_EQ(UserValue(L"Language", L"DefaultLanguage"), L"English");
    // Both keys are written on each switch, so the skin that was not changed is stored as well.
    EXPECT_EQ(UserValue(L"Skin", L"DefaultSkin"), L"Midnight");
}

TEST_F(TrayTest, ASkinChosenInTheTrayIsReadAppliedAndStored) {
    BuildSkinMenu(*form);
    ui::TMenuItem& daylight = form->SkinMenu->Item(0);
    // The accelerator mark is stripped before the caption is used as the skin folder name.
    daylight.SetCaption(L"&Daylight");  // an accelerator mark the menu may have added
    Choose(daylight);
    EXPECT_EQ(form->State().SkinName, L"Daylight");
    EXPECT_EQ(Checks(*form->SkinMenu), (std::vector<bool>{true, false}));
    EXPECT_EQ(Image(L"Back_EQImage").GetPicture().fileName, SkinPath(L"Daylight", L"eq_light.png"));
    // RegionCut is 0, so the width is the 640 of Daylight's main picture.
    EXPECT_EQ(form->ClientWidth(), 640);  // RegionCut 0: the size of the main picture
    EXPECT_EQ(form->State().Skin.geometry.radius, 220);
    // The radius the previous skin had is kept, so the speakers can be scaled from it.
    EXPECT_EQ(form->State().PreviousRadius, 110);
    EXPECT_EQ(UserValue(L"Skin", L"DefaultSkin"), L"Daylight");
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(TrayTest, ASkinChangeKeepsTheSpeakersWhereTheyStandOnTheStage) {
    frame::MainFormState& s = form->State();
    // Each speaker is an angle in radians and a distance in the old skin's scale.
    s.Speakers[0] = {0.0f, 50.0};        // L: right of the centre
    s.Speakers[2] = {1.5707964f, 40.0};  // C: above it
    BuildSkinMenu(*form);
    Choose(form->SkinMenu->Item(0));  // Daylight: centre (300, 200), radius 220 (was 110)
    // The distance is scaled by 220 / 110 = 2: L lies at 300 + 50 x 2 = 400, at the centre's
    // height of 200.
    EXPECT_EQ(Image(L"VirtualLImage").Left(), 400);
    EXPECT_EQ(Image(L"VirtualLImage").Top(), 200);
    EXPECT_EQ(Image(L"VirtualCImage").Left(), 299);  // trunc(300 + cos(angle) x 80)
    // C lies 40 x 2 = 80 above the centre: 200 - 80 = 120. Its left is 299 because the float angle
    // lies just past a right angle.
    EXPECT_EQ(Image(L"VirtualCImage").Top(), 120);
    EXPECT_EQ(s.Speakers[0].distance, 50.0);  // the kept distances stay
}

TEST_F(TrayTest, TheStatusRowKeepsTheDeviceStateThroughLanguageAndSkinChanges) {
    // No device is plugged in the fixture: the HID handle is null in every state, as after an
    // arrival that found no driver.
    struct Case {
        frame::DeviceStateKind kind;
        const wchar_t* german;
        const wchar_t* english;
    };
    const Case cases[] = {
        {frame::DeviceStateKind::Inactive, L"Kein Geraet", L"No device"},
        {frame::DeviceStateKind::NoDriver, L"Kein Treiber", L"No driver"},
        {frame::DeviceStateKind::Active, L"Verbunden", L"Connected"},
    };
    BuildLanguageMenu(*form);
    BuildSkinMenu(*form);
    ui::TLabel& status = Label(L"DeviceActiveLabel");
    for (const Case& c : cases) {
        // DeviceActive is kept in step with the kind shown, as a real change of device state would
        // set it.
        form->State().DeviceActive = c.kind == frame::DeviceStateKind::Active ? 1 : 0;
        frame::ShowDeviceState(*form, c.kind);
        EXPECT_EQ(status.Caption(), c.german);
        Choose(form->LanguageMenu->Item(0));  // English
        EXPECT_EQ(status.Caption(), c.english);
        Choose(form->SkinMenu->Item(0));  // Daylight
        EXPECT_EQ(status.Caption(), c.english);
        Choose(form->LanguageMenu->Item(1));  // German again
        Choose(form->SkinMenu->Item(1));      // Midnight again
        // After a round trip back to German and Midnight, the caption still follows the device
        // state and not the last text shown.
        EXPECT_EQ(status.Caption(), c.german);
        EXPECT_TRUE(status.Visible());
    }
}

TEST_F(TrayTest, ALanguageOrSkinSwitchRepaintsTheWindowOnce) {
    BuildLanguageMenu(*form);
    BuildSkinMenu(*form);
    // One language switch and one skin switch, each checked on its own.
    for (ui::TMenuItem* item : {&form->LanguageMenu->Item(0), &form->SkinMenu->Item(0)}) {
        const int before = backend.Paints(*form);
        Choose(*item);
        app->Run();
        // The batch around a switch merges its many changes into a single paint.
        EXPECT_EQ(backend.Paints(*form) - before, 1) << item->Caption();
    }
}

TEST_F(TrayTest, ASkinChangeKeepsTheMicrophoneKnobAtTheGain) {
    // Daylight is written again with only the microphone records, so the knob's own top of 212 can
    // be seen to be replaced.
    PutSkin(L"Daylight", {{L"Main", L"MainFormImage", L"back.png,0,0"},
                          {L"Mic", L"MicBarDownImage", L"rest.png,458,112,24,220,3"},
                          {L"Mic", L"MicSliderImage", L"knob.png,450,212,40,20,3"}});
    form->State().MicGainPercent = 40;
    BuildSkinMenu(*form);
    Choose(form->SkinMenu->Item(0));  // Daylight: Mic top 112, travel 200
    // Top = travel + top - percent x travel / 100, not the record's 212.
    EXPECT_EQ(Image(L"MicSliderImage").Top(), 200 + 112 - 40 * 200 / 100);
    // The bar runs from its top of 112 to the knob's bottom of 232 + 20 = 252, so its height is
    // 140.
    EXPECT_EQ(Image(L"MicBarDownImage").Height(), 232 + 20 - 112);  // down to the knob's bottom
}

TEST_F(TrayTest, WithoutAPerUserCopyNothingIsWritten) {
    ASSERT_EQ(machine.files().Delete(kUserConfig), platform::err::kSuccess);
    BuildSkinMenu(*form);
    Choose(form->SkinMenu->Item(0));
    EXPECT_EQ(form->State().SkinName, L"Daylight");
    // A missing per-user file is neither written nor created.
    EXPECT_FALSE(machine.files().GetAttributes(kUserConfig).has_value());
}

TEST_F(TrayTest, ABadSkinIsReportedAndKeepsWhatWasRead) {
    PutSkin(L"Broken",
            {{L"Main", L"MainFormImage", L"back.png,0,0"}, {L"EQ", L"EQSlider", L"112,wide"}},
            false);
    BuildSkinMenu(*form);
    Choose(form->SkinMenu->Item(0));  // Broken
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'wide' is not a valid integer value.");
    // Only the icon bits of the flags are compared.
    EXPECT_EQ(backend.MessageBoxes()[0].flags & 0xF0u, ui::mb::kIconError);
    // The main picture read before the bad record is kept.
    EXPECT_TRUE(form->State().Skin.Picture(L"MainFormImage").Given());
    // The error is reported in a message box and the application keeps running.
    EXPECT_FALSE(app->Terminated());
}

TEST_F(TrayTest, ABadLanguageIsReportedAndKeepsTheCaptionsBeforeIt) {
    PutLanguage(L"Broken", {{L"Main", {L"LabelMenu1=Save", L"LabelMenu2=Load,red"}}});
    BuildLanguageMenu(*form);
    // Broken and Unnamed both have empty captions; Broken sorts first, so the first entry with
    // that caption is Broken.
    ASSERT_EQ(Captions(*form->LanguageMenu)[0], L"");  // Broken has no display name
    Choose(form->LanguageMenu->Item(0));
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'red' is not a valid integer value.");
    // LabelMenu1 was read before LabelMenu2 failed, and its text stays.
    EXPECT_EQ(form->State().Language.Caption(L"LabelMenu1").entry.text, L"Save");
}

}  // namespace
}  // namespace panel::shell::testing
