// The wizard's windows, construction, first showing, per-user folder, languages and texts.
#include <gtest/gtest.h>

#include "setup/tests/setup_fixture.h"

namespace setup::testing {
namespace {

using WizardTest = SetupTest;

// Decodes the file as little-endian UTF-16 and skips the first two bytes as the byte-order mark.
// The bytes FF FE 41 00 give L"A"; a trailing odd byte is dropped, and a missing file gives an
// empty string.
std::wstring Text(platform::sim::SimMachine& m, const std::wstring& path) {
    const platform::ReadResult r = m.files().ReadAll(path);
    std::wstring out;
    for (std::size_t i = 2; i + 1 < r.data.size(); i += 2)
        out += static_cast<wchar_t>(r.data[i] | (r.data[i + 1] << 8));
    return out;
}

// Builds the forms directly instead of calling Start(), so the designed state is checked before
// any showing or loading of language texts; later tests show these captions replaced by the stored
// texts.
TEST_F(WizardTest, TheWizardIsDesignedWithItsControlsCaptionsAndStates) {
    app = std::make_unique<ui::TApplication>(backend);
    background = &app->CreateForm<TBackgroundForm>(api);
    wizard = &app->CreateForm<TMainForm>(api, InstallerPortsOf(), *background);
    EXPECT_EQ(wizard->ClientWidth(), 430);
    EXPECT_EQ(wizard->ClientHeight(), 153);
    EXPECT_EQ(wizard->GetBorderStyle(), ui::BorderStyle::Single);
    EXPECT_EQ(wizard->Position(), ui::FormPosition::ScreenCenter);
    EXPECT_EQ(wizard->Caption(), L"Vyre 7.1 USB Audio Setup");
    struct Button {
        ui::TBitBtn* button;
        const wchar_t* caption;
        int left;
        bool enabled;
        bool visible;
    };
    // Back starts both hidden and disabled, and Finish starts visible but disabled; only Next and
    // Cancel can be used on the first page.
    for (const Button& b : {Button{wizard->BackBitBtn, L"< Back", 8, false, false},
                            Button{wizard->NextBitBtn, L"Next >", 120, true, true},
                            Button{wizard->FinishBitBtn, L"Finish", 232, false, true},
                            Button{wizard->CancelBitBtn, L"Cancel", 339, true, true}}) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->Left(), b.left);
        EXPECT_EQ(b.button->Enabled(), b.enabled);
        EXPECT_EQ(b.button->Visible(), b.visible);
    }
    EXPECT_TRUE(wizard->NextBitBtn->Default());
    EXPECT_EQ(wizard->Notebook->PageCount(), 3);
    EXPECT_EQ(wizard->Notebook->Page(0).Name(), L"Language");
    EXPECT_EQ(wizard->Notebook->Page(1).Name(), L"InstallPage");
    EXPECT_EQ(wizard->Notebook->Page(2).Name(), L"FinishPage");
    EXPECT_EQ(wizard->Notebook->Height(), 113);
    struct Label {
        ui::TLabel* label;
        const wchar_t* caption;
        int page;
    };
    // Each label is expected to be parented to the notebook page at the given index, for example
    // the reboot label to the third page.
    for (const Label& l : {Label{wizard->SelectLangLabel, L"Select Language :", 0},
                           Label{wizard->VersionLabel, L"Select language version of 7.1 USB", 0},
                           Label{wizard->AudioExtLabel, L"Audio Extension for installation", 0},
                           Label{wizard->InstallLabel, L"Installing...", 1},
                           Label{wizard->RebootLabel,
                                 L"Setup will reboot your computer to complete the Install", 2}}) {
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(l.label->Caption(), l.caption);
        EXPECT_EQ(l.label->Parent(), &wizard->Notebook->Page(l.page));
    }
    EXPECT_TRUE(wizard->RebootLabel->WordWrap());
    EXPECT_EQ(wizard->RebootRadioButton->Caption(), L"Yes, reboot now");
    EXPECT_FALSE(wizard->RebootRadioButton->Checked());
    EXPECT_EQ(wizard->NoRebootRadioButton->Caption(), L"No, reboot later");
    EXPECT_TRUE(wizard->NoRebootRadioButton->Checked());
    EXPECT_EQ(wizard->ProgressBar->Width(), 361);
    EXPECT_EQ(wizard->ProgressBar->Height(), 25);
    EXPECT_EQ(wizard->ProgressBar->Min(), 0);
    EXPECT_EQ(wizard->ProgressBar->Max(), 100);
    EXPECT_EQ(wizard->ProgressBar->Step(), 1);
    EXPECT_TRUE(wizard->ProgressBar->Smooth());
    EXPECT_FALSE(wizard->DirectoryListBox->Visible());
    EXPECT_FALSE(wizard->OriginalComboBox->Visible());
    EXPECT_FALSE(wizard->InstallSucceeded());
}

// After a full Start(), the version, the 64-bit flag, the application title and icon, and the
// uninstall record are all filled. The uninstall string here ends in "Uninstall.exe", unlike the
// steps rig.
TEST_F(WizardTest,
       ConstructionTakesTheVersionTheWindowsFactsTheConfigurationAndTheUninstallRecord) {
    Start();
    const WizardData& d = wizard->Data();
    EXPECT_EQ(d.ownVersion, L"1.2.3.4");
    EXPECT_TRUE(d.is64);
    EXPECT_EQ(app->Title(), L"Vyre 7.1 USB Audio");  // InstallAppTitle
    EXPECT_EQ(app->Icon().size.width, 32);
    EXPECT_EQ(d.uninstall.keyPath,
              L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vyre7AxxAudioExt");
    EXPECT_EQ(d.uninstall.displayName, L"Vyre 7.1 USB Audio");
    EXPECT_EQ(d.uninstall.uninstallString, d.config.InstallFolder + L"Uninstall.exe");
    EXPECT_EQ(d.uninstall.displayIcon, d.uninstall.uninstallString);
    EXPECT_EQ(d.uninstall.displayVersion, L"1.2.3.4");
    EXPECT_EQ(d.uninstall.publisher, L"Vyre Audio Technology");
    // The debug trace fixes this order: the background is constructed, then the wizard is
    // constructed, then the background is shown, then the wizard is shown.
    const std::wstring debug = machine.system().DebugText();
    const auto ctor = debug.find(L"==> TMainForm::TMainForm\n");
    const auto show = debug.find(L"==> TMainForm::FormShow\n");
    ASSERT_NE(ctor, std::wstring::npos);
    ASSERT_NE(show, std::wstring::npos);
    EXPECT_LT(debug.find(L"==> TBackgroundForm::TBackgroundForm\n"), ctor);
    EXPECT_LT(ctor, debug.find(L"==> TBackgroundForm::FormShow\n"));
    EXPECT_LT(debug.find(L"==> TBackgroundForm::FormShow\n"), show);
}

// A failing RtlGetVersion only writes the log line; osFamily ends as 2 and the wizard is still
// shown.
TEST_F(WizardTest, AnUnreadableWindowsVersionIsOnlyLogged) {
    machine.environment().SetRtlGetVersionFails(true);
    Start();
    EXPECT_NE(machine.system().DebugText().find(L"***** Get Windows Version FAIL! *****\n"),
              std::wstring::npos);
    EXPECT_EQ(wizard->Data().osFamily, 2);
    EXPECT_TRUE(wizard->Visible());
}

// Without the icon, RunAudioPanelSetup returns 0 after exactly one error box, and the main form is
// the background, which was never shown.
TEST_F(WizardTest, AMissingIconEndsTheProgramWithTheErrorDisplayBeforeTheMessageLoop) {
    ASSERT_EQ(machine.files().Delete(std::wstring(kProgramFolder) + L"AudioPanel.ico"), 0u);
    ui::TApplication application(backend);
    EXPECT_EQ(RunAudioPanelSetup(application, api, InstallerPortsOf()), 0);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].flags & ui::mb::kIconError, ui::mb::kIconError);
    EXPECT_EQ(application.MainForm()->ClassName(), L"TBackgroundForm");
    EXPECT_FALSE(application.MainForm()->Visible());
}

// Both dimensions are used only when both are positive integers; a missing key, a zero or a
// non-number in either one falls back to the full screen of 1280 by 1024. A nullptr is written as
// an empty string.
TEST_F(WizardTest, TheBackgroundTakesTheConfiguredSizeOrTheScreen) {
    struct Case {
        const wchar_t* width;  // nullptr: key missing
        const wchar_t* height;
        int expectedWidth;
        int expectedHeight;
    };
    for (const Case& c : {Case{nullptr, nullptr, 1280, 1024}, Case{L"800", L"0", 1280, 1024},
                          Case{L"0", L"600", 1280, 1024}, Case{L"800", L"600", 800, 600},
                          Case{L"wide", L"600", 1280, 1024}}) {
        SCOPED_TRACE(c.width ? c.width : L"-");
        const std::wstring config = std::wstring(kProgramFolder) + L"AudioConfig.cfg";
        ASSERT_TRUE(machine.profile().WriteString(L"Install", L"BackgroundWidth",
                                                  c.width ? c.width : L"", config));
        ASSERT_TRUE(machine.profile().WriteString(L"Install", L"BackgroundHeight",
                                                  c.height ? c.height : L"", config));
        ui::TApplication application(backend);
        auto& bg = application.CreateForm<TBackgroundForm>(api);
        EXPECT_EQ(bg.WindowWidth(), c.expectedWidth);
        EXPECT_EQ(bg.WindowHeight(), c.expectedHeight);
        EXPECT_EQ(bg.ClientWidth(), c.expectedWidth);
        EXPECT_EQ(bg.GetBorderStyle(), ui::BorderStyle::None);
        EXPECT_TRUE(bg.Image->Stretch());
    }
}

// After showing, the picture is loaded, the background covers the screen from (0, 0), the wizard
// is visible on the language page, and no message box has appeared.
TEST_F(WizardTest, ShowingTheBackgroundLoadsItsPictureShowsTheWizardAndMovesToTheCorner) {
    Start();
    EXPECT_EQ(background->PictureFileName(), L"InstallBackground.png");
    EXPECT_EQ(background->Image->GetPicture().size.width, 64);
    EXPECT_TRUE(background->Visible());
    EXPECT_TRUE(wizard->Visible());
    EXPECT_EQ(background->Left(), 0);
    EXPECT_EQ(background->Top(), 0);
    EXPECT_EQ(background->Width(), 1280);
    EXPECT_EQ(background->Height(), 1024);
    EXPECT_EQ(wizard->Notebook->PageIndex(), 0);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

// A click on the background activates it (and the system raises it): the wizard is asked back
// to the front, once the activation is handled; with the wizard hidden nothing is asked.
TEST_F(WizardTest, ActivatingTheBackgroundBringsTheWizardBackToTheFront) {
    Start();
    int showWizard = 0;
    auto previous = app->OnMessage;
    // Wraps the earlier OnMessage handler so that the application's own handling still runs while
    // kShowWizard messages are counted.
    app->OnMessage = [&](ui::Message& m, bool& handled) {
        if (m.message == TBackgroundForm::kShowWizard) ++showWizard;
        if (previous) previous(m, handled);
    };
    for (const bool wizardShown : {true, false}) {
        SCOPED_TRACE(wizardShown ? "wizard shown" : "wizard hidden");
        wizard->SetVisible(wizardShown);
        // The count is reset for each case, so the hidden case cannot inherit the request made in
        // the shown case.
        showWizard = 0;
        background->ActivatedBySystem(true);
        // The request is posted, so it is counted only once the queue is processed here.
        app->ProcessMessages();
        EXPECT_EQ(showWizard, wizardShown ? 1 : 0);
        EXPECT_EQ(wizard->Visible(), wizardShown);
    }
}

// A missing picture gives exactly one error box, and the wizard is never made visible.
TEST_F(WizardTest, ABackgroundPictureThatCannotBeLoadedIsReportedAndTheWizardStaysHidden) {
    ASSERT_EQ(machine.files().Delete(std::wstring(kProgramFolder) + L"InstallBackground.png"), 0u);
    Start();
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].flags & ui::mb::kIconError, ui::mb::kIconError);
    EXPECT_FALSE(wizard->Visible());
}

// Each group key must enumerate successfully under the default registry view.
TEST_F(WizardTest, FirstShowingPublishesBothDeviceIdGroups) {
    Start();
    for (const wchar_t* key :
         {L"SOFTWARE\\Vyre USB DeviceId Group", L"SOFTWARE\\Vyre HID DeviceId Group"}) {
        SCOPED_TRACE(key);
        std::vector<std::wstring> names;
        ASSERT_EQ(machine.registry().EnumValueNames(platform::RegRoot::LocalMachine, key,
                                                    platform::RegView::Default, names),
                  0u);
        EXPECT_EQ(names.size(), 2u);  // two entries in each shipped section
    }
    EXPECT_FALSE(app->Terminated());
}

// PutShippedConfig restores the whole file in each round, so exactly one section is missing at a
// time. Either missing section terminates the program with no box, before any language is listed.
TEST_F(WizardTest, AGroupThatCannotBeLoadedClosesTheProgramSilently) {
    for (const wchar_t* section : {L"USB_VID_PID", L"HID_VID_PID"}) {
        SCOPED_TRACE(section);
        const std::wstring config = std::wstring(kProgramFolder) + L"AudioConfig.cfg";
        PutShippedConfig();
        ASSERT_TRUE(machine.profile().DeleteSection(section, config));
        Start();
        EXPECT_TRUE(app->Terminated());
        EXPECT_TRUE(backend.MessageBoxes().empty());
        EXPECT_EQ(wizard->ComboBox->Count(), 0);  // stopped before the languages
    }
}

// Seeding is skipped only when the first file in creation order is AudioConfig.cfg. In the third
// case AAA.txt comes first, so the user's configuration and profile are overwritten.
TEST_F(WizardTest, ThePerUserFolderIsSeededUnlessItsFirstFileIsTheConfiguration) {
    const std::wstring userConfig = std::wstring(kUserFolder) + L"AudioConfig.cfg";
    const std::wstring userProfile = std::wstring(kUserFolder) + L"DefaultProfile.ini";
    struct Case {
        const char* name;
        std::vector<std::wstring> before;  // files in the per-user folder, in creation order
        bool copied;
    };
    for (const Case& c :
         {Case{"fresh machine", {}, true}, Case{"configuration first", {L"AudioConfig.cfg"}, false},
          Case{"another file first", {L"AAA.txt", L"AudioConfig.cfg"}, true}}) {
        SCOPED_TRACE(c.name);
        for (const std::wstring& file : c.before) {
            if (file == L"AudioConfig.cfg") {
                PutIni(std::wstring(kUserFolder) + file,
                       {{L"Language", {L"DefaultLanguage=German"}}});
            } else {
                PutText(std::wstring(kUserFolder) + file, L"x");
            }
        }
        // A marker profile is written whenever the folder is pre-filled, so an overwrite shows up
        // as changed text.
        if (!c.before.empty()) PutText(userProfile, L"[Mine]\r\n");
        Start();
        ASSERT_TRUE(machine.files().Exists(userConfig));
        ASSERT_TRUE(machine.files().Exists(userProfile));
        // Only the shipped configuration has a [USB_VID_PID] section; the user's file written
        // above holds only the Language section.
        EXPECT_EQ(Text(machine, userConfig).find(L"[USB_VID_PID]") != std::wstring::npos, c.copied);
        EXPECT_EQ(Text(machine, userProfile) == L"[Mine]\r\n", !c.copied);
        if (c.copied) {
            EXPECT_EQ(machine.files().GetAttributes(userConfig), platform::attr::kNormal);
            EXPECT_EQ(machine.files().GetAttributes(userProfile), platform::attr::kNormal);
        }
        // The user's earlier choice survives only where nothing was copied.
        EXPECT_EQ(wizard->ComboBox->Text(), c.copied ? L"English" : L"Deutsch");
        // Cleans up between cases so the next one starts with an empty folder; the results are
        // ignored because some of the files are absent.
        for (const wchar_t* file : {L"AAA.txt", L"AudioConfig.cfg", L"DefaultProfile.ini"})
            (void)machine.files().Delete(std::wstring(kUserFolder) + file);
    }
}

// A language without a display name is left out of both lists. OriginalComboBox holds the internal
// names, in step with the displayed names.
TEST_F(WizardTest, TheLanguageListOffersTheShippedLanguagesByDisplayName) {
    PutLanguage(L"Klingon", EnglishTexts());  // no display name in the map
    Start();
    EXPECT_EQ(wizard->ComboBox->Items(), (std::vector<std::wstring>{L"English", L"Deutsch"}));
    EXPECT_EQ(wizard->OriginalComboBox->Items(),
              (std::vector<std::wstring>{L"English", L"German"}));
    EXPECT_EQ(wizard->ComboBox->ItemIndex(), 0);  // the shipped DefaultLanguage
}

// The stored texts override the designed captions, for example "Yes, reboot now" becomes "Yes -
// reboot now", and the wizard caption carries the version.
TEST_F(WizardTest, TheStoredLanguageTextsAreAppliedToEveryCaption) {
    Start();
    EXPECT_EQ(wizard->Caption(), L"Vyre Setup (V1.2.3.4)");
    EXPECT_EQ(wizard->BackBitBtn->Caption(), L"< Back");
    EXPECT_EQ(wizard->RebootRadioButton->Caption(), L"Yes - reboot now");
    EXPECT_EQ(wizard->NoRebootRadioButton->Caption(), L"No - reboot later");
    EXPECT_EQ(wizard->VersionLabel->Caption(), L"Select language version");
    EXPECT_EQ(wizard->Data().texts[SetupKey::LabelWarning2].text, L"Setup failed. ");
}

TEST_F(WizardTest, ChoosingAnotherLanguageRewritesEveryCaptionStoresItAndTheNextStartKeepsIt) {
    Start();
    wizard->ComboBox->UserSelect(1);
    struct Caption {
        std::wstring actual;
        const wchar_t* expected;
    };
    // The captions are read afresh on each call, because the list is built inside the lambda.
    auto check = [this] {
        for (const Caption& c :
             {Caption{wizard->Caption(), L"Vyre Installation (V1.2.3.4)"},
              Caption{wizard->BackBitBtn->Caption(), L"< Zur\u00fcck"},
              Caption{wizard->NextBitBtn->Caption(), L"Weiter >"},
              Caption{wizard->FinishBitBtn->Caption(), L"Fertig"},
              Caption{wizard->CancelBitBtn->Caption(), L"Abbrechen"},
              Caption{wizard->SelectLangLabel->Caption(), L"Sprache w\u00e4hlen :"},
              Caption{wizard->VersionLabel->Caption(), L"Sprachversion"},
              Caption{wizard->AudioExtLabel->Caption(), L"Audio-Erweiterung"},
              Caption{wizard->InstallLabel->Caption(), L"Installation..."},
              Caption{wizard->RebootLabel->Caption(), L"Neustart"},
              Caption{wizard->RebootRadioButton->Caption(), L"Ja - jetzt neu starten"},
              Caption{wizard->NoRebootRadioButton->Caption(), L"Nein - sp\u00e4ter"}})
            EXPECT_EQ(c.actual, c.expected);
    };
    check();
    std::wstring stored = machine.profile().GetString(
        L"Language", L"DefaultLanguage", L"", 256, std::wstring(kUserFolder) + L"AudioConfig.cfg");
    EXPECT_EQ(stored, L"German");

    // Dropping the application destroys the forms, and clearing progress lets the second Start()
    // begin fresh; the choice must then come back from the user's configuration file.
    app.reset();
    progress.clear();
    Start();
    EXPECT_EQ(wizard->ComboBox->ItemIndex(), 1);
    check();
}

TEST_F(WizardTest, ANullTextHidesItsLabelAndAnotherTextShowsItAgain) {
    std::vector<std::wstring> english = EnglishTexts();
    // The seventh line of the English texts holds LabelAudioExt; the value "(null)" hides that
    // label instead of setting a caption.
    english[6] = L"LabelAudioExt=(null)";
    PutLanguage(L"English", english);
    Start();
    EXPECT_FALSE(wizard->AudioExtLabel->Visible());
    wizard->ComboBox->UserSelect(1);
    EXPECT_TRUE(wizard->AudioExtLabel->Visible());
    EXPECT_EQ(wizard->AudioExtLabel->Caption(), L"Audio-Erweiterung");
}

// The eight fields after the text are, in order, colour, colourDown, font name, font size, left,
// top, width and height. Empty fields keep the earlier values, so switching to German changes only
// the text.
TEST_F(WizardTest, ATextFollowedByEightEmptyFieldsChangesOnlyTheText) {
    std::vector<std::wstring> english = EnglishTexts();
    english[5] = L"LabelVersion=Version,255,7,Arial,12,5,6,70,20";
    PutLanguage(L"English", english);
    std::vector<std::wstring> german = GermanTexts();
    german[5] = L"LabelVersion=Sprachversion,,,,,,,,";
    PutLanguage(L"German", german);
    Start();
    ui::TLabel& label = *wizard->VersionLabel;
    EXPECT_EQ(label.Caption(), L"Version");
    wizard->ComboBox->UserSelect(1);
    EXPECT_EQ(label.Caption(), L"Sprachversion");
    EXPECT_EQ(label.Font().color, 255u);
    EXPECT_EQ(label.Font().name, L"Arial");
    EXPECT_EQ(label.Font().size, 12);
    EXPECT_EQ(label.Left(), 5);
    EXPECT_EQ(label.Top(), 6);
    EXPECT_EQ(label.Width(), 70);
    EXPECT_EQ(label.Height(), 20);
    const SetupText& record = wizard->Data().texts[SetupKey::LabelVersion];
    EXPECT_EQ(record.colourDown, 7);
}

// The non-integer field raises one box with the conversion error, and loading stops at that key:
// LabelVersion keeps its text, while the later LabelAudioExt stays empty.
TEST_F(WizardTest, ANumberThatIsNoIntegerShowsTheConversionErrorAndEndsTheLoading) {
    std::vector<std::wstring> english = EnglishTexts();
    english[5] = L"LabelVersion=Version,red";
    PutLanguage(L"English", english);
    Start();
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_NE(backend.MessageBoxes()[0].text.find(L"'red' is not a valid integer value"),
              std::wstring::npos);
    EXPECT_EQ(wizard->Data().texts[SetupKey::LabelVersion].text, L"Version");
    EXPECT_EQ(wizard->Data().texts[SetupKey::LabelAudioExt].text, L"");  // not loaded
}

// With APPDATA unset, there is no per-user folder, the first language is selected, a change of
// language still rewrites the captions, and no configuration file is written in either folder.
TEST_F(WizardTest, WithoutAppDataNothingIsSeededOrStoredAndTheFirstLanguageIsOffered) {
    (void)machine.environment().SetVariable(L"APPDATA", std::nullopt);
    Start();
    EXPECT_TRUE(wizard->Data().userFolder.empty());
    EXPECT_EQ(wizard->ComboBox->ItemIndex(), 0);
    wizard->ComboBox->UserSelect(1);
    EXPECT_EQ(wizard->NextBitBtn->Caption(), L"Weiter >");
    EXPECT_FALSE(machine.files().Exists(L"C:\\Windows\\AudioConfig.cfg"));
    EXPECT_FALSE(machine.files().Exists(std::wstring(kUserFolder) + L"AudioConfig.cfg"));
}

// Cancel is clicked inside Guard, and the close message is posted and then processed; both ways
// must leave the application terminated.
TEST_F(WizardTest, CancelAndTheCloseItemEndTheProgram) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel" : "Close item");
        Start();
        if (way == 0) {
            app->Guard([this] { wizard->CancelBitBtn->UserClick(); });
        } else {
            ASSERT_TRUE(wizard->Post(ui::msg::kClose, 0, 0));
            app->ProcessMessages();
        }
        EXPECT_TRUE(app->Terminated());
    }
}

}  // namespace
}  // namespace setup::testing
