/*
 * Tests components on the headless backend, both non-visual ones and standard controls. It covers
 * component order, names and tags, timers, menus and popup menus, hotkeys, the tray icon, file
 * dialogs, message boxes, the media player, the directory list box and the installer's controls
 * (notebook pages, radio buttons, combo box, progress bar and bitmap button). Each test builds a
 * form, drives the backend's simulated user actions and timers, and then checks the components'
 * state and what the backend recorded.
 */
#include <string>
#include <utility>
#include <vector>

#include "ui/tests/fixture.h"

namespace ui {
namespace {

using testing::UiTest;

class ComponentsTest : public UiTest {};

TEST_F(ComponentsTest, ComponentsKeepCreationOrderNameAndTag) {
    auto& form = ShowForm();
    auto& a = form.Add<TImage>(L"A");
    auto& b = form.Add<TLabel>(L"B");
    b.SetTag(7);
    // Components are listed in creation order and found by name.
    ASSERT_EQ(form.ComponentCount(), 2u);
    EXPECT_EQ(&form.Component(0), &a);
    EXPECT_EQ(form.Component(1).ClassName(), L"TLabel");
    EXPECT_EQ(form.FindComponent(L"B")->Tag(), 7);
}

TEST_F(ComponentsTest, TimersTickWhileEnabled) {
    auto& form = ShowForm();
    auto& fast = form.Add<TTimer>(L"Fast");
    auto& slow = form.Add<TTimer>(L"Slow");
    fast.SetInterval(20);
    slow.SetInterval(100);
    slow.SetEnabled(false);
    int fastTicks = 0, slowTicks = 0;
    fast.OnTimer = [&](TComponent&) { ++fastTicks; };
    slow.OnTimer = [&](TComponent&) { ++slowTicks; };
    // Advancing 100 ms at a 20 ms interval gives 5 ticks; the disabled timer gives none.
    backend.Advance(100);
    EXPECT_EQ(fastTicks, 5);
    EXPECT_EQ(slowTicks, 0);
    // Firing a disabled timer does not reach OnTimer; after SetEnabled(true) the same firing does.
    backend.FireTimer(slow);
    EXPECT_EQ(slowTicks, 0);
    slow.SetEnabled(true);
    backend.FireTimer(slow);
    EXPECT_EQ(slowTicks, 1);
}

TEST_F(ComponentsTest, MenusClickCheckAndClearTheirItems) {
    auto& form = ShowForm();
    auto& popup = form.Add<TPopupMenu>(L"PopupMenu");
    auto& skins = form.Add<TMenuItem>(L"SkinMenu");
    auto& close = form.Add<TMenuItem>(L"CloseMenu");
    popup.Items().AddItem(skins);
    popup.Items().AddItem(close);
    std::wstring clicked;
    for (const wchar_t* name : {L"Midnight", L"Daylight"}) {
        // The item has an empty name, so the clicked entry is told apart by its caption.
        auto& item = form.Add<TMenuItem>(L"");
        item.SetCaption(name);
        item.OnClick = [&](TComponent& s) { clicked = static_cast<TMenuItem&>(s).Caption(); };
        skins.AddItem(item);
    }
    skins.Item(1).SetChecked(true);
    // The backend is told in advance which item the next popup returns, and Popup then runs that
    // item's OnClick before it comes back.
    backend.ChooseMenuItem(&skins.Item(0));
    popup.Popup({10, 10});
    EXPECT_EQ(clicked, L"Midnight");
    // Clicking item 0 does not uncheck item 1.
    EXPECT_TRUE(skins.Item(1).Checked());
    const std::size_t before = form.ComponentCount();
    skins.ClearItems();
    EXPECT_EQ(skins.Count(), 0);
    // Clearing the submenu removes its two items from the form's components as well.
    EXPECT_EQ(form.ComponentCount(), before - 2);
}

TEST_F(ComponentsTest, APopupMenuBringsItsEntriesUpToDateBeforeItShows) {
    auto& form = ShowForm();
    auto& popup = form.Add<TPopupMenu>(L"PopupMenu");
    auto& entry = form.Add<TMenuItem>(L"Entry");
    popup.Items().AddItem(entry);
    int shown = 0;
    std::wstring clicked;
    entry.OnClick = [&](TComponent& s) { clicked = static_cast<TMenuItem&>(s).Caption(); };
    popup.OnPopup = [&](TComponent& sender) {
        EXPECT_EQ(&sender, &popup);
        // OnPopup runs before the backend records the menu as shown, so the count still equals the
        // earlier popups.
        EXPECT_EQ(backend.PopupMenus().size(), static_cast<std::size_t>(shown));  // not shown yet
        entry.SetCaption(L"Opened " + std::to_wstring(++shown));
    };
    backend.ChooseMenuItem(&entry);
    popup.Popup({10, 10});
    // The chosen entry already carries the caption that OnPopup set.
    EXPECT_EQ(clicked, L"Opened 1");
    popup.Popup({10, 10});
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(entry.Caption(), L"Opened 2");
}

// Hotkeys as the headless backend keeps them: a combination is held by one window at a time,
// its press reaches that window's message map through the queue, and it is free once given
// back.
TEST_F(ComponentsTest, HotkeysAreHeldDeliveredAndGivenBack) {
    struct HotkeyForm : TForm {
        explicit HotkeyForm(TComponent& app) : TForm(app, L"HotkeyForm") {}
        void Dispatch(Message& m) override {
            if (m.message == msg::kHotKey) received.push_back({m.wParam, m.lParam});
            TForm::Dispatch(m);
        }
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> received;
    };
    auto& form = app.CreateForm<HotkeyForm>();
    constexpr unsigned kCtrlShift = 0x2 | 0x4, kF5 = 0x74;
    EXPECT_EQ(backend.RegisterHotKey(form.Handle(), 7, kCtrlShift, kF5), 0u);
    // A second registration of a held combination fails with 1409, even from the same window under
    // another id.
    EXPECT_EQ(backend.RegisterHotKey(form.Handle(), 8, kCtrlShift, kF5), 1409u);  // held
    // The backend marks this combination as held by another program.
    backend.HoldHotkeyElsewhere(0x1, 'Q');
    EXPECT_EQ(backend.RegisterHotKey(form.Handle(), 9, 0x1, 'Q'), 1409u);
    // A press of a combination this program does not hold reaches nothing and returns false.
    EXPECT_FALSE(backend.PressHotkey(0x1, 'Q'));
    EXPECT_TRUE(backend.PressHotkey(kCtrlShift, kF5));
    ASSERT_EQ(form.received.size(), 1u);
    EXPECT_EQ(form.received[0].first, 7u);
    // lParam packs the modifiers into the low word and the key into the high word: 0x6 | (0x74 <<
    // 16) is 0x740006.
    EXPECT_EQ(form.received[0].second, static_cast<std::intptr_t>(kCtrlShift | (kF5 << 16)));
    // Giving back id 7 frees the combination, so a later press reaches nothing and nothing more is
    // received.
    backend.UnregisterHotKey(form.Handle(), 7);
    EXPECT_TRUE(backend.Hotkeys().empty());
    EXPECT_FALSE(backend.PressHotkey(kCtrlShift, kF5));
    EXPECT_EQ(form.received.size(), 1u);
}

TEST_F(ComponentsTest, TrayIconHidesToTheTrayRestoresAndOpensItsMenuOnRightRelease) {
    auto& form = ShowForm();
    auto& popup = form.Add<TPopupMenu>(L"PopupMenu");
    auto& tray = form.Add<TCTrayIcon>(L"TrayIcon");
    tray.SetPopupMenu(&popup);
    tray.SetHint(std::wstring(200, L'h'));
    // The 200-character hint reaches the backend cut to 127 characters.
    EXPECT_EQ(backend.TrayHint(), std::wstring(127, L'h'));

    // Minimising to the tray hides the application window, so no taskbar button remains. A double
    // click then restores the application, its window and the form.
    tray.Minimize();
    EXPECT_TRUE(app.Minimized());
    EXPECT_FALSE(backend.ApplicationWindowVisible());  // no taskbar button
    backend.TrayMessage(msg::kLButtonDblClk);
    EXPECT_FALSE(app.Minimized());
    EXPECT_TRUE(backend.ApplicationWindowVisible());
    EXPECT_TRUE(form.Visible());

    // A right press alone opens nothing; the menu opens on the release.
    backend.TrayMessage(msg::kRButtonDown);
    EXPECT_TRUE(backend.PopupMenus().empty());
    backend.TrayMessage(msg::kRButtonUp);
    EXPECT_EQ(backend.PopupMenus().size(), 1u);
    // Removing the form also removes its tray icon from the backend.
    app.RemoveComponent(form);
    EXPECT_FALSE(backend.TrayHint().has_value());  // removed with its form
}

TEST_F(ComponentsTest, FileDialogsPassTheirSettingsAndTakeTheAnswer) {
    auto& form = ShowForm();
    auto& save = form.Add<TSaveDialog>(L"SaveDialog");
    save.Filter = L"Profile (*.ini)|*.ini";
    save.FileName = L"MyProfile.ini";
    save.InitialDir = L"C:\\Users\\me";
    // A nullopt answer stands for a cancelled dialog, so Execute returns false.
    backend.AnswerFileDialog(std::nullopt);
    EXPECT_FALSE(save.Execute());
    backend.AnswerFileDialog(L"C:\\Users\\me\\Loud.ini");
    EXPECT_TRUE(save.Execute());
    // A confirmed dialog writes the chosen path into FileName.
    EXPECT_EQ(save.FileName, L"C:\\Users\\me\\Loud.ini");
    // Both runs are recorded, and the first run's record carries the settings given before it.
    ASSERT_EQ(backend.FileDialogs().size(), 2u);
    EXPECT_TRUE(backend.FileDialogs()[0].save);
    EXPECT_EQ(backend.FileDialogs()[0].filter, L"Profile (*.ini)|*.ini");
    EXPECT_EQ(backend.FileDialogs()[0].fileName, L"MyProfile.ini");
    EXPECT_EQ(backend.FileDialogs()[0].initialDir, L"C:\\Users\\me");
}

TEST_F(ComponentsTest, MessageBoxesRecordWhatWasShownAndAnswerAsTold) {
    // Only the next box gets this answer; the second box below returns kIdOk.
    backend.AnswerMessageBox(mb::kIdNo);
    EXPECT_EQ(app.ShowMessageBox(L"Reboot?", L"Setup", mb::kYesNo | mb::kIconQuestion), mb::kIdNo);
    EXPECT_EQ(app.ShowMessageBox(L"Warn", L"Panel", mb::kOk | mb::kIconWarning), mb::kIdOk);
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[1].text, L"Warn");
    EXPECT_EQ(backend.MessageBoxes()[1].flags, mb::kIconWarning);
}

TEST_F(ComponentsTest, MediaPlayerPlaysExistingFilesAndRaisesForMissingOnes) {
    auto& form = ShowForm();
    auto& player = form.Add<TMediaPlayer>(L"MediaPlayer");
    ASSERT_EQ(machine.files().CreateFolder(L"C:\\app"), 0u);
    ASSERT_EQ(machine.files().WriteAll(L"C:\\app\\bee.wav", {1, 2, 3}), 0u);
    player.FileName = L"C:\\app\\bee.wav";
    player.Open();
    player.Play();
    backend.SetMediaLength(1500);
    backend.SetMediaPosition(1500);
    // With the position set to the length, Position equals the track length.
    EXPECT_EQ(player.Position(), player.TrackLength(1));
    EXPECT_EQ(backend.PlayedMedia(), std::vector<std::wstring>{L"C:\\app\\bee.wav"});
    player.Close();
    player.FileName = L"C:\\app\\none.wav";
    // Opening a file that does not exist throws and leaves the player closed.
    EXPECT_THROW(player.Open(), Error);
    EXPECT_FALSE(player.IsOpen());
}

TEST_F(ComponentsTest, DirectoryListShowsTheWayDownThenSortedSubfolders) {
    // The lower-case "midnight" checks the sort that ignores case. file.txt is a file, not a
    // folder, so it is not listed.
    for (const wchar_t* dir : {L"C:\\App", L"C:\\App\\Skin", L"C:\\App\\Skin\\midnight",
                               L"C:\\App\\Skin\\Daylight", L"C:\\App\\Skin\\Zebra"}) {
        ASSERT_EQ(machine.files().CreateFolder(dir), 0u);
    }
    ASSERT_EQ(machine.files().WriteAll(L"C:\\App\\Skin\\file.txt", {}), 0u);
    auto& form = ShowForm();
    auto& list = form.Add<TDirectoryListBox>(L"DirectoryListBox");
    // The trailing backslash is trimmed before the list is built.
    list.SetDirectory(L"C:\\App\\Skin\\");
    std::vector<std::wstring> paths;
    for (int i = 0; i < list.Count(); ++i)
        paths.push_back(list.ItemPath(i));
    // The list holds the drive with its backslash, then each folder down to Skin, then the
    // subfolders sorted without regard to case.
    EXPECT_EQ(paths, (std::vector<std::wstring>{
                         L"C:\\", L"C:\\App", L"C:\\App\\Skin", L"C:\\App\\Skin\\Daylight",
                         L"C:\\App\\Skin\\midnight", L"C:\\App\\Skin\\Zebra"}));
    // Items hold the names shown to the user, not full paths.
    EXPECT_EQ(list.Items()[3], L"Daylight");
}

TEST_F(ComponentsTest, InstallerControlsKeepTheirState) {
    auto& form = ShowForm();
    auto& book = form.Add<TNotebook>(
        L"Notebook", std::vector<std::wstring>{L"Language", L"InstallPage", L"FinishPage"});
    auto& yes = form.Add<TRadioButton>(L"RebootRadioButton");
    auto& no = form.Add<TRadioButton>(L"NoRebootRadioButton");
    // Both radio buttons sit on page 2, so they form one group.
    yes.SetParent(&book.Page(2));
    no.SetParent(&book.Page(2));
    no.SetChecked(true);
    // The user's click checks yes and unchecks its sibling no.
    yes.UserClick();
    EXPECT_TRUE(yes.Checked());
    EXPECT_FALSE(no.Checked());
    // Page 0 is shown at first, so controls on page 2 are not Showing until that page is selected.
    EXPECT_FALSE(yes.Showing());
    book.SetPageIndex(2);
    EXPECT_TRUE(yes.Showing());

    auto& combo = form.Add<TComboBox>(L"ComboBox");
    int changes = 0;
    combo.OnChange = [&](TComponent&) { ++changes; };
    combo.AddItem(L"English");
    combo.AddItem(L"Deutsch");
    // SetItemIndex does not fire OnChange; only UserSelect does, so changes ends at 1.
    combo.SetItemIndex(0);
    combo.UserSelect(1);
    EXPECT_EQ(combo.Text(), L"Deutsch");
    EXPECT_EQ(changes, 1);

    auto& bar = form.Add<TProgressBar>(L"ProgressBar");
    bar.SetStep(1);
    bar.SetPosition(99);
    // 99 + 1 is not above max 100, so StepIt moves to 100 instead of wrapping back to min.
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 100);
    // 150 is clamped to the maximum of 100.
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);

    auto& next = form.Add<TBitBtn>(L"NextBitBtn");
    int clicks = 0;
    next.OnClick = [&](TComponent&) { ++clicks; };
    next.SetEnabled(false);
    // A disabled bitmap button ignores the user's click, so OnClick never runs.
    next.UserClick();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ui
