// The tray menu's Profiles submenu on the running panel: it lists the user's profile folder
// each time the menu opens, checks the profile last loaded or saved, and loads the chosen one
// as the Load dialog does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/frame/main_form.h"
#include "panel/frame/profile_menu.h"
#include "panel/frame/tests/running_panel.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// %USERPROFILE%\InstallFolderName of the simulated user.
constexpr const wchar_t* kProfiles = L"C:\\Users\\user\\Vyre 7.1 USB Audio";

std::wstring InFolder(const std::wstring& name) {
    return std::wstring(kProfiles) + L"\\" + name;
}

struct Panel : RunningPanel {
    Panel() { machine.device().chip().ClearLog(); }

    ui::TMenuItem& Profiles() { return *form->ProfileMenu; }
    // A right click on the tray icon, choosing `entry` of the menu when given.
    void OpenTray(ui::TMenuItem* entry = nullptr) {
        if (entry != nullptr) backend.ChooseMenuItem(entry);
        backend.TrayMessage(ui::msg::kRButtonUp);
    }
    // Opens the menu and chooses the Profiles entry with this caption.
    void ChooseProfile(const std::wstring& caption) {
        OpenTray();
        for (int i = 0; i < Profiles().Count(); ++i) {
            if (Profiles().Item(i).Caption() == caption) return OpenTray(&Profiles().Item(i));
        }
        ADD_FAILURE() << "no profile entry for the caption";
    }
    std::vector<std::wstring> Captions() {
        std::vector<std::wstring> captions;
        for (int i = 0; i < Profiles().Count(); ++i)
            captions.push_back(Profiles().Item(i).Caption());
        return captions;
    }
    std::vector<bool> Checks() {
        std::vector<bool> checks;
        for (int i = 0; i < Profiles().Count(); ++i)
            checks.push_back(Profiles().Item(i).Checked());
        return checks;
    }
    ui::TImage& Image(const wchar_t* name) { return *Find<ui::TImage>(*form, name); }
    ui::Point Centre(const ui::TControl& c) {
        const ui::Rect r = c.FormRect();
        return form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The 60 Hz knob dragged by `dy` pixels.
    void DragBand(int dy) {
        const ui::Point grip = Centre(Image(L"EQ60HzSliderImage"));
        backend.Press(grip);
        for (int i = 1; i <= (dy < 0 ? -dy : dy); ++i)
            backend.Move({grip.x, grip.y + (dy < 0 ? -i : i)});
        backend.Release({grip.x, grip.y + dy});
    }
    // Saves the settings to the profile folder through the Save dialog.
    void SaveAs(const std::wstring& name) {
        backend.AnswerFileDialog(InFolder(name));
        form->SaveClicked();
    }
    std::string LastProfileText() {
        const auto read = machine.files().ReadAll(std::wstring(kUserFolder) + L"\\LastProfile.ini");
        return read.ok() ? std::string(read.data.begin(), read.data.end()) : std::string();
    }
};

TEST(TrayProfiles, TheSubmenuListsTheFolderEachTimeTheMenuOpensAndChecksTheCurrentProfile) {
    Panel panel;
    for (const wchar_t* name : {L"Music.ini", L"game.ini", L"notes.txt"})
        panel.machine.files().Put(InFolder(name), {'x'});
    panel.OpenTray();
    EXPECT_EQ(panel.Captions(), (std::vector<std::wstring>{L"game", L"Music"}));
    EXPECT_EQ(panel.Checks(), (std::vector<bool>{false, false}));  // none loaded or saved yet

    // Saved last: checked. A file added meanwhile shows up at the next opening.
    panel.SaveAs(L"Voice & chat.ini");
    panel.OpenTray();
    EXPECT_EQ(panel.Captions(), (std::vector<std::wstring>{L"game", L"Music", L"Voice && chat"}));
    EXPECT_EQ(panel.Checks(), (std::vector<bool>{false, false, true}));

    // Chosen in the menu: checked.
    panel.SaveAs(L"Music.ini");
    panel.OpenTray();
    EXPECT_EQ(panel.Checks(), (std::vector<bool>{false, true, false}));
    panel.ChooseProfile(L"Voice && chat");
    panel.OpenTray();
    EXPECT_EQ(panel.Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(panel.form->State().CurrentProfile, InFolder(L"Voice & chat.ini"));
    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
}

TEST(TrayProfiles, AnEmptyFolderGivesOneDisabledEntry) {
    Panel panel;
    panel.OpenTray();
    ASSERT_EQ(panel.Profiles().Count(), 1);
    ui::TMenuItem& none = panel.Profiles().Item(0);
    EXPECT_EQ(none.Caption(), L"(no profiles)");
    EXPECT_FALSE(none.Enabled());
    panel.OpenTray(&none);
    EXPECT_TRUE(panel.machine.device().chip().Trace().empty());
    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
}

// The same profile loaded from the tray and through the Load dialog: the chip hears the same
// reports, the knob stands at the same place and the panel leaves the same LastProfile.ini.
TEST(TrayProfiles, ChoosingAProfileLoadsItAsTheLoadDialogDoes) {
    Panel byTray, byDialog;
    for (Panel* p : {&byTray, &byDialog}) {
        p->DragBand(-5);
        p->SaveAs(L"Game.ini");
        p->DragBand(8);
        p->machine.device().chip().ClearLog();
    }
    const int before = byTray.Image(L"EQ60HzSliderImage").Top();
    byTray.ChooseProfile(L"Game");
    byDialog.backend.AnswerFileDialog(InFolder(L"Game.ini"));
    byDialog.form->LoadClicked();

    const std::vector<std::string> reports = byDialog.machine.device().chip().Trace();
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(byTray.machine.device().chip().Trace(), reports);
    EXPECT_EQ(byTray.Image(L"EQ60HzSliderImage").Top(), byDialog.Image(L"EQ60HzSliderImage").Top());
    EXPECT_NE(byTray.Image(L"EQ60HzSliderImage").Top(), before);
    EXPECT_EQ(byTray.form->State().CurrentProfile, byDialog.form->State().CurrentProfile);
    byTray.app.reset();
    byDialog.app.reset();
    EXPECT_FALSE(byDialog.LastProfileText().empty());
    EXPECT_EQ(byTray.LastProfileText(), byDialog.LastProfileText());
}

TEST(TrayProfiles, AProfileThatCannotBeReadIsNamedAndChangesNothing) {
    Panel panel;
    panel.SaveAs(L"Game.ini");
    panel.SaveAs(L"Music.ini");
    panel.machine.device().chip().ClearLog();
    constexpr platform::WinError kAccessDenied = 5;
    panel.machine.files().FailRead(InFolder(L"Game.ini"), platform::ReadStep::kRead, kAccessDenied);
    panel.ChooseProfile(L"Game");
    ASSERT_EQ(panel.backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(panel.backend.MessageBoxes()[0].text,
              L"The sound profile \"C:\\Users\\user\\Vyre 7.1 USB Audio\\Game.ini\" cannot be "
              L"read.");
    EXPECT_TRUE(panel.machine.device().chip().Trace().empty());
    EXPECT_EQ(panel.form->State().CurrentProfile, InFolder(L"Music.ini"));
}

}  // namespace
}  // namespace panel::frame
