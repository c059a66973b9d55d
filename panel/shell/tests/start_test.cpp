/*
 * Tests the start-up of the shell against a fake machine. The chosen language and skin are read
 * from the per-user configuration and shown, an optional outline region is given to the window,
 * and a missing or bad RegionCut ends the construction of the main form. SetUp writes one skin,
 * two languages and a per-user copy that chooses German and Test. StartShell then runs Start,
 * ReadStartChoices, StartAppearance and page 1, in that order.
 */
#include <gtest/gtest.h>

#include "panel/shell/pages.h"
#include "panel/shell/skin_apply.h"
#include "panel/shell/start_appearance.h"
#include "panel/shell/tests/shell_fixture.h"

namespace panel::shell::testing {
namespace {

// Builds outline file bytes: four 32-bit header values, then the bounds rect, then each rect, each
// rect as left, top, right, bottom.
platform::Bytes RegionFileBytes(const std::vector<ui::Rect>& rects, ui::Rect bounds) {
    platform::Bytes d;
    // Writes one value low byte first, so 800 becomes the bytes 0x20, 0x03, 0, 0.
    auto put = [&d](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(32);
    put(1);
    put(static_cast<std::int32_t>(rects.size()));
    put(0);
    // The bounds come before all the rects, and the third header value counts only the rects: 2 in
    // the RegionCut test.
    for (const ui::Rect& r : std::vector<ui::Rect>{bounds}) {
        put(r.left), put(r.top), put(r.right), put(r.bottom);
    }
    for (const ui::Rect& r : rects)
        put(r.left), put(r.top), put(r.right), put(r.bottom);
    return d;
}

class StartTest : public ShellTest {
  protected:
    void SetUp() override {
        PutPicture(SkinPath(L"Test", L"back.png"), 780, 480);
        PutSkin(L"Test", {{L"Main", L"MainFormImage", L"back.png,0,0"},
                          {L"EQ", L"Back_EQImage", L"eq.png,210,70"}});
        PutLanguage(L"English", {{L"Main", {L"LabelMenu1=Save"}}});
        PutLanguage(L"German", {{L"Main", {L"LabelMenu1=Sichern"}}});
        PutIni(kUserConfig,
               {{L"Language", {L"DefaultLanguage=German"}}, {L"Skin", {L"DefaultSkin=Test"}}});
    }
    // The same start steps as the program, in the order that makes the chosen names available
    // before the appearance is applied.
    void StartShell() {
        Start();
        ReadStartChoices(*form);
        StartAppearance(*form);
        ShowPage(*form, 1);
    }
};

TEST_F(StartTest, TheChosenLanguageAndSkinAreShownWithTheirMenus) {
    // OldVersion=x carries no number, so the stored old version falls back to 0.
    PutConfig({{L"Version", {L"OldVersion=x"}}});
    StartShell();
    const frame::MainFormState& s = form->State();
    EXPECT_EQ(s.LanguageName, L"German");
    EXPECT_EQ(s.SkinName, L"Test");
    EXPECT_EQ(s.OldVersion, 0);  // no number: 0
    EXPECT_EQ(s.LanguageCount, 2);
    // Two language folders, English and German, and the single skin folder Test are counted.
    EXPECT_EQ(s.SkinCount, 1);
    EXPECT_EQ(Label(L"Menu1Label").Caption(), L"Sichern");
    EXPECT_TRUE(Image(L"Back_EQImage").Visible());
    EXPECT_EQ(form->ClientWidth(), 780);
    EXPECT_EQ(form->ClientHeight(), 480);
    // The program copy's RegionCut is 0 here, so the window keeps no outline and takes the main
    // picture's 780 x 480.
    EXPECT_FALSE(form->Region().has_value());
}

TEST_F(StartTest, WithoutAPerUserCopyTheNamesStayEmpty) {
    PutConfig();
    Start();  // installed: the per-user copy chooses German and Test
    ASSERT_EQ(machine.files().Delete(kUserConfig), platform::err::kSuccess);
    // The names are cleared so that only what ReadStartChoices finds can fill them.
    form->State().LanguageName.clear();
    form->State().SkinName.clear();
    ReadStartChoices(*form);
    EXPECT_EQ(form->State().LanguageName, L"");
    EXPECT_EQ(form->State().SkinName, L"");
    // Reading the choices must not create the missing per-user file.
    EXPECT_FALSE(machine.files().GetAttributes(kUserConfig).has_value());
}

TEST_F(StartTest, RegionCutGivesTheWindowTheSkinsOutline) {
    PutConfig({{L"Skin", {L"RegionCut=1"}}});
    // The program copy's first RegionCut (0) is replaced: write the file again with 1 only.
    PutIni(std::wstring(kAppFolder) + L"AudioConfig.cfg",
           {{L"Language", {L"LanguageFolderName=Language"}},
            {L"Skin", {L"SkinFolderName=Skin", L"RegionCut=1"}},
            {L"Install", {L"InstallFolderName=Vyre"}}});
    machine.files().Put(SkinPath(L"Test", L"MainForm_Frame.rgn"),
                        RegionFileBytes({{0, 10, 800, 490}, {10, 0, 790, 500}}, {0, 0, 800, 500}));
    StartShell();
    ASSERT_TRUE(form->Region().has_value());
    EXPECT_EQ(form->Region()->rects.size(), 2u);
    EXPECT_EQ(form->Region()->bounds, (ui::Rect{0, 0, 800, 500}));
    EXPECT_EQ(form->ClientWidth(), 780);  // then the main picture's size
}

TEST_F(StartTest, AMissingOrBadRegionCutStopsTheStart) {
    struct Case {
        const wchar_t* line;
        const wchar_t* message;
    };
    // In the first case the Skin section has no RegionCut key at all, which gives an empty value
    // and the '' message; the second gives a value that is not a number.
    for (const Case& c : {Case{L"Language=1", L"'' is not a valid integer value"},
                          Case{L"RegionCut=yes", L"'yes' is not a valid integer value"}}) {
        PutIni(std::wstring(kAppFolder) + L"AudioConfig.cfg",
               {{L"Language", {L"LanguageFolderName=Language"}},
                {L"Skin", {L"SkinFolderName=Skin", c.line}},
                {L"Install", {L"InstallFolderName=Vyre"}}});
        // The start-up inside the construction raises the conversion error.
        app = std::make_unique<ui::TApplication>(backend);
        try {
            app->CreateForm<frame::TAudioMainForm>(api, frame::PanelOptions{});
            ADD_FAILURE() << "no error";
        } catch (const ui::Error& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // A form whose construction threw must not be left as the main form.
        EXPECT_EQ(app->MainForm(), nullptr);
    }
}

TEST_F(StartTest, AMissingOutlineFileKeepsTheWindowsShape) {
    PutConfig();
    Start();
    // Test has no MainForm_Frame.rgn, so opening its outline file must fail.
    form->State().SkinName = L"Test";
    const int width = form->ClientWidth();
    try {
        ApplyRegion(*form, RegionFile(*form));
        FAIL();
    } catch (const ui::Error& e) {
        EXPECT_EQ(e.Kind(), ui::ErrorKind::FileOpen);
    }
    EXPECT_FALSE(form->Region().has_value());
    // The failed open leaves both the region and the size as they were.
    EXPECT_EQ(form->ClientWidth(), width);
}

}  // namespace
}  // namespace panel::shell::testing
