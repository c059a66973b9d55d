// Steps 3 to 6 and 8 on the simulated machine: the control panel and the uninstaller with
// their registry entries and shortcuts, the support files and the folder copy, the manual,
// and the Windows update decision.
#include "setup/tests/steps_fixture.h"

namespace setup::testing {
namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

// The Run value is checked through the 32-bit view of the registry.
constexpr const wchar_t* kRunKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The default install folder ends in a backslash, so the tests append file and folder names
// directly.
constexpr const wchar_t* kInstall = L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\";
constexpr const wchar_t* kPanel = L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanel.exe";
constexpr const wchar_t* kUninstaller =
    L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanelUninstall.exe";
// This is the package list that the update test fills through the 64-bit view before the step
// reads it.
constexpr const wchar_t* kPackages =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\Packages";
// The update package's path in SysWOW64. The support-files step writes it here, and the update
// step opens it from here.
constexpr const wchar_t* kPackageFile = L"C:\\Windows\\SysWOW64\\Windows6.1-KB3033929-x64.msu";

// A value as the 32-bit registry view of 64-bit Windows holds it.
RegValue Value32(StepsRig& rig, const std::wstring& key, const std::wstring& name) {
    // As with Value in the driver tests, a missing value stays default-constructed, so the
    // comparison that follows fails.
    RegValue value;
    (void)rig.machine.registry().QueryValue(RegRoot::LocalMachine, key, RegView::Force32, name,
                                            value);
    return value;
}
// A REG_SZ with its terminating null.
RegValue Sz(const std::wstring& text) {
    RegValue value{platform::regtype::kSz, {}};
    // The null is appended before encoding, so "ab" becomes six bytes: 'a', 0, 'b', 0, 0, 0.
    for (wchar_t c : text + L'\0') {
        // The low byte comes first, then the high byte, which is the little-endian UTF-16 layout
        // of REG_SZ data.
        value.data.push_back(static_cast<std::uint8_t>(c & 0xFF));
        value.data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return value;
}

// The test installs twice on one rig to show that a repeat overwrites. posted is cleared each
// time, so each run must post exactly 70 on its own.
TEST(ApplicationStep, WritesThePanelTheRunValueAndItsShortcut) {
    StepsRig rig;
    rig.machine.resources().Add(107, L"APP", Packed("control panel"));
    for (int installation = 1; installation <= 2; ++installation) {
        SCOPED_TRACE(installation);
        rig.host.posted.clear();
        EXPECT_EQ(rig.steps.Install_Application(), 0u);
        EXPECT_EQ(rig.machine.files().ReadAll(kPanel).data, Payload("control panel"));
        // The Run value is the quoted panel path followed by -start.
        EXPECT_EQ(Value32(rig, kRunKey, L"AudioPanel"),
                  Sz(L"\"" + std::wstring(kPanel) + L"\" -start"));
        EXPECT_EQ(rig.LinkTarget(rig.Link(L"Vyre Audio Panel")), kPanel);
        EXPECT_EQ(rig.host.posted, std::vector<int>{70});
    }
}

TEST(ApplicationStep, FailuresGiveTheirCodes) {
    struct Case {
        const char* what;
        std::uint32_t code;
    };
    // None of these failures posts any progress, as checked at the end of the loop.
    for (const Case& c : {Case{"payload missing", 0x80000301u},
                          Case{"install folder of two levels, the first missing", 0x80000302u},
                          Case{"Run key cannot be created", 0x80000303u}}) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        if (c.code != 0x80000301u) rig.machine.resources().Add(107, L"APP", Packed("panel"));
        // The step fails with the second code when the install folder's parent level is missing as
        // well.
        if (c.code == 0x80000302u)
            rig.data.config.InstallFolder = L"C:\\Program Files (x86)\\Vyre\\Audio\\";
        // Without elevation, the Run key cannot be created, which gives the third code.
        if (c.code == 0x80000303u) rig.machine.registry().SetElevated(false);
        EXPECT_EQ(rig.steps.Install_Application(), c.code);
        EXPECT_TRUE(rig.host.posted.empty());
    }
}

// A shortcut or folder name that could reach outside the Start-menu folder makes no link;
// the step still succeeds (shortcut failures are never reported).
TEST(ApplicationStep, AShortcutNameThatLeavesItsFolderMakesNoLink) {
    const std::wstring menu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\";
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        std::wstring reached;  // where the link would have gone
    };
    // Tracing the first case: "..\..\Other" under Programs\Vyre 7.1 USB Audio climbs two levels to
    // the Start-menu root. A folder of ".." or "Vyre\..\.." reaches the same place. The subfolder,
    // bare-dots and drive-relative names would stay inside the folder, yet they are refused too.
    const Case cases[] = {
        {L"Vyre 7.1 USB Audio", L"..\\..\\Other", menu + L"Other.lnk"},
        {L"Vyre 7.1 USB Audio", L"Sub\\Other",
         menu + L"Programs\\Vyre 7.1 USB Audio\\Sub\\Other.lnk"},
        {L"Vyre 7.1 USB Audio", L"..", menu + L"Programs\\Vyre 7.1 USB Audio\\...lnk"},
        {L"Vyre 7.1 USB Audio", L"C:Other", menu + L"Programs\\Vyre 7.1 USB Audio\\C:Other.lnk"},
        {L"..", L"Other", menu + L"Other.lnk"},
        {L"Vyre\\..\\..", L"Other", menu + L"Other.lnk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::text::ToUtf8(std::wstring(c.folder) + L" | " + c.name));
        StepsRig rig;
        rig.machine.resources().Add(107, L"APP", Packed("control panel"));
        rig.data.config.ShortcutFolderName = c.folder;
        rig.data.config.AppShortcutName = c.name;
        EXPECT_EQ(rig.steps.Install_Application(), 0u);
        // LinkTarget returns "(no link)" for a path where no shortcut exists.
        EXPECT_EQ(rig.LinkTarget(c.reached), L"(no link)");
        // The panel itself is still written, so only the shortcut is skipped.
        EXPECT_EQ(rig.machine.files().ReadAll(kPanel).data, Payload("control panel"));
    }
}

TEST(UninstallerStep, WritesTheUninstallerItsEntryAndItsShortcut) {
    StepsRig rig;
    rig.machine.resources().Add(108, L"UNINSTALL", Packed("uninstaller"));
    // The install folder is created before the step so that only the step's own work is tested.
    rig.machine.files().MakeFolders(kInstall);
    EXPECT_EQ(rig.steps.Install_Uninstaller(), 0u);
    EXPECT_EQ(rig.machine.files().ReadAll(kUninstaller).data, Payload("uninstaller"));
    EXPECT_EQ(rig.LinkTarget(rig.Link(L"Uninstall Vyre Audio")), kUninstaller);
    // Strings with their terminating null; the command quoted, the icon a plain path.
    const std::pair<const wchar_t*, std::wstring> expected[] = {
        {L"DisplayName", L"Vyre 7.1 USB Audio"},
        {L"UninstallString", L"\"" + std::wstring(kUninstaller) + L"\""},
        {L"DisplayIcon", kUninstaller},
        {L"DisplayVersion", L"1.0.0.0"},
        {L"Publisher", L"Vyre"},
    };
    // Each string is read through the 32-bit view and compared with Sz, so its length and
    // terminating null are checked as well.
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Value32(rig, kUninstallKeyPath, name), Sz(text)) << platform::text::ToUtf8(name);
    EXPECT_EQ(rig.host.posted, std::vector<int>{80});
}

// Programs and Features shows the entry's folder and size and offers no change or repair. The
// size counts what the installation writes: the programs the installer carries for this
// Windows (here 64-bit: the 64-bit driver and service, not the 32-bit ones) and the product
// data beside it (skins, languages, the chosen language's manual, configuration, icon, sound).
TEST(UninstallerStep, TheEntryNamesTheFolderAndTheSizeAndOffersNoChangeOrRepair) {
    StepsRig rig;
    auto& resources = rig.machine.resources();
    // Sizes are whole KiB so the expected sum can be added by hand. The fill byte only tells the
    // resources apart.
    resources.Add(107, L"APP", Packed(platform::Bytes(300 * 1024, 1)));
    resources.Add(108, L"UNINSTALL", Packed(platform::Bytes(100 * 1024, 2)));
    // The 7000 KiB 32-bit payloads would show up clearly in the sum if they were wrongly counted.
    resources.Add(102, L"DRIVER",
                  Packed(platform::Bytes(7000 * 1024, 3)));  // 32-bit: not installed
    resources.Add(103, L"DRIVER", Packed(platform::Bytes(40 * 1024, 3)));
    resources.Add(105, L"Service",
                  Packed(platform::Bytes(7000 * 1024, 4)));  // 32-bit: not installed
    resources.Add(106, L"Service", Packed(platform::Bytes(60 * 1024, 4)));
    const std::wstring source = L"C:\\Downloads\\Setup\\";
    auto& files = rig.machine.files();
    files.Put(source + L"Skin\\Midnight\\Background.png", platform::Bytes(200 * 1024, 5));
    files.Put(source + L"Skin\\Daylight\\Background.png", platform::Bytes(200 * 1024, 5));
    files.Put(source + L"Language\\German\\Language.ini", platform::Bytes(10 * 1024, 6));
    files.Put(source + L"AudioConfig.cfg", platform::Bytes(5 * 1024, 7));
    // 84 KiB plus one byte is counted as 85 KiB.
    files.Put(source + L"bee.wav", platform::Bytes(84 * 1024 + 1, 8));      // a started KiB counts
    // At 9000 KiB, this file would swamp the sum if the size counted the whole source folder.
    files.Put(source + L"Elsewhere.txt", platform::Bytes(9000 * 1024, 9));  // not installed
    files.MakeFolders(kInstall);
    ASSERT_EQ(rig.steps.Install_Uninstaller(), 0u);
    // The location has no trailing backslash, unlike the install folder constant.
    EXPECT_EQ(Value32(rig, kUninstallKeyPath, L"InstallLocation"),
              Sz(L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio"));
    // 300 + 100 + 40 + 60 + 200 + 200 + 10 + 5 + 85 = 1000 KiB.
    EXPECT_EQ(Value32(rig, kUninstallKeyPath, L"EstimatedSize"),
              RegValue::Dword(300 + 100 + 40 + 60 + 200 + 200 + 10 + 5 + 85));
    EXPECT_EQ(Value32(rig, kUninstallKeyPath, L"NoModify"), RegValue::Dword(1));
    EXPECT_EQ(Value32(rig, kUninstallKeyPath, L"NoRepair"), RegValue::Dword(1));
}

TEST(UninstallerStep, FailuresGiveTheirCodesAndAnEntryThatCannotBeWrittenIsNone) {
    {
        StepsRig rig;
        // With no uninstaller payload, the step returns the first code.
        EXPECT_EQ(rig.steps.Install_Uninstaller(), 0x80000401u);
    }
    {
        StepsRig rig;
        rig.machine.resources().Add(108, L"UNINSTALL", Packed("uninstaller"));
        rig.machine.files().MakeFolders(kUninstaller);  // a folder in the file's place
        // An unwritable uninstaller file gives the second code before any progress is posted.
        EXPECT_EQ(rig.steps.Install_Uninstaller(), 0x80000402u);
        EXPECT_TRUE(rig.host.posted.empty());
    }
    {
        StepsRig rig;
        rig.machine.resources().Add(108, L"UNINSTALL", Packed("uninstaller"));
        rig.machine.files().MakeFolders(kInstall);
        rig.machine.registry().SetElevated(false);
        // WriteUninstallKey reports false when the registry refuses. The step as a whole still
        // returns 0 and posts 80, just without the entry.
        EXPECT_FALSE(rig.steps.WriteUninstallKey(rig.data.uninstall));
        EXPECT_EQ(rig.steps.Install_Uninstaller(), 0u);
        EXPECT_EQ(rig.host.posted, std::vector<int>{80});
    }
}

// The program folder as shipped: a skin folder with a nested, read-only picture, a language
// folder, the single files, and the manual of one language.
void PutSupportFiles(StepsRig& rig) {
    auto& files = rig.machine.files();
    const std::wstring source = L"C:\\Downloads\\Setup\\";
    files.Put(source + L"Skin\\Blue\\Main.bmp", Payload("main"));
    files.Put(source + L"Skin\\Blue\\Knobs\\Knob.bmp", Payload("knob"));
    // The nested picture is read-only, so the copy test can check that copied files end up with
    // normal attributes.
    ASSERT_EQ(
        files.SetAttributes(source + L"Skin\\Blue\\Knobs\\Knob.bmp", platform::attr::kReadOnly),
        0u);
    files.Put(source + L"Language\\English\\Language.ini", Payload("[Setup]"));
    // These three files sit loose at the top of the source folder.
    for (const wchar_t* name : {L"AudioConfig.cfg", L"AudioPanel.ico", L"bee.wav"})
        files.Put(source + name, Payload("file"));
    // Only English has a manual, and it includes a subfolder, so the manual copy must recurse.
    files.Put(source + L"Manual\\English\\Guide.pdf", Payload("guide"));
    files.Put(source + L"Manual\\English\\Pictures\\Page1.png", Payload("page"));
}

TEST(SupportFilesStep, CopiesTheFoldersAndFilesWithNormalAttributesAndThePackage) {
    StepsRig rig;
    PutSupportFiles(rig);
    // The update package resource uses id 110 under the WindowPatch type.
    rig.machine.resources().Add(110, L"WindowPatch", Payload("update package"));
    rig.machine.files().MakeFolders(kInstall);
    EXPECT_EQ(rig.steps.Copy_SupportFiles(), 0u);
    auto& files = rig.machine.files();
    const std::wstring target = kInstall;
    for (const wchar_t* name :
         {L"Skin\\Blue\\Main.bmp", L"Skin\\Blue\\Knobs\\Knob.bmp",
          L"Language\\English\\Language.ini", L"AudioConfig.cfg", L"AudioPanel.ico", L"bee.wav"}) {
        SCOPED_TRACE(platform::text::ToUtf8(name));
        EXPECT_TRUE(files.Exists(target + name));
        // Every copied file, the read-only knob included, must end up with normal attributes.
        EXPECT_EQ(files.GetAttributes(target + name), platform::attr::kNormal);
    }
    EXPECT_EQ(files.GetAttributes(target + L"Skin\\Blue\\Knobs"), platform::attr::kDirectory);
    // The package is written to its SysWOW64 path alongside the folder copy.
    EXPECT_EQ(files.ReadAll(kPackageFile).data, Payload("update package"));
    EXPECT_EQ(rig.host.posted, std::vector<int>{90});
    const std::wstring debug = rig.DebugText();
    // Directory creation is logged once per folder, including the nested Knobs folder.
    EXPECT_NE(debug.find(L"##### Create Directory = " + target + L"Skin\n"), std::wstring::npos);
    EXPECT_NE(debug.find(L"##### Create Directory = " + target + L"Skin\\Blue\\Knobs\n"),
              std::wstring::npos);
    EXPECT_NE(debug.find(L"==> TMainForm::Copy_KB3033929\n"), std::wstring::npos);
}

// A missing package is logged with 0x10000701, and a folder in its place with 0x10000702. Either
// way the step returns 0 and still posts 90.
TEST(SupportFilesStep, AMissingOrUnwritablePackageIsOnlyLogged) {
    for (bool missing : {true, false}) {
        StepsRig rig;
        if (!missing) {
            rig.machine.resources().Add(110, L"WindowPatch", Payload("update package"));
            rig.machine.files().MakeFolders(kPackageFile);
        }
        EXPECT_EQ(rig.steps.Copy_SupportFiles(), 0u);
        EXPECT_NE(
            rig.DebugText().find(missing ? L"***** TMainForm::Copy_KB3033929 (0x10000701) *****\n"
                                         : L"***** TMainForm::Copy_KB3033929 (0x10000702) *****\n"),
            std::wstring::npos);
        EXPECT_EQ(rig.host.posted, std::vector<int>{90});
    }
}

TEST(CopyFolderTree, PathsWithoutABackslashOrTooLongAreRefusedLongEntriesSkipped) {
    StepsRig rig;
    // The source and the target must each end in a backslash; one without it is refused.
    EXPECT_FALSE(rig.steps.CopyFolderTree(L"Skin", L"C:\\Target\\"));
    EXPECT_FALSE(rig.steps.CopyFolderTree(L"C:\\Source\\Skin\\", L"Target"));
    const std::wstring longName(250, L'n');
    // "C:\Source\" is 10 characters, plus 250 plus a backslash gives 261, which is past the limit,
    // so the whole copy is refused.
    EXPECT_FALSE(rig.steps.CopyFolderTree(L"C:\\Source\\" + longName + L"\\", L"C:\\Target\\"));
    // An entry whose path would pass 255 characters is skipped; the others are copied.
    const std::wstring source = L"C:\\S\\Skin";
    // "C:\S\Skin\" is 10 characters, plus 250 plus ".bmp" gives 264, so this entry is skipped.
    rig.machine.files().Put(source + L"\\" + std::wstring(250, L'a') + L".bmp", Payload("x"));
    rig.machine.files().Put(source + L"\\Short.bmp", Payload("y"));
    rig.machine.files().MakeFolders(L"C:\\T");
    // The Skin folder itself is copied into the target, which gives C:\T\Skin.
    EXPECT_TRUE(rig.steps.CopyFolderTree(source + L"\\", L"C:\\T\\"));
    EXPECT_TRUE(rig.machine.files().Exists(L"C:\\T\\Skin\\Short.bmp"));
    // Only the short picture arrived.
    EXPECT_EQ(rig.machine.files().Find(L"C:\\T\\Skin\\*.bmp").size(), 1u);
}

void ChooseLanguage(StepsRig& rig, const std::wstring& language) {
    // The characters are narrowed one by one into bytes, which holds only for the plain ASCII
    // language names used here.
    const std::wstring text = L"[Language]\r\nDefaultLanguage=" + language + L"\r\n";
    rig.machine.files().Put(rig.data.userFolder + L"AudioConfig.cfg",
                            platform::Bytes(text.begin(), text.end()));
}

TEST(UserManualStep, CopiesTheLanguagesManualAndLinksItsFirstFile) {
    StepsRig rig;
    PutSupportFiles(rig);
    ChooseLanguage(rig, L"English");
    rig.machine.files().MakeFolders(kInstall);
    EXPECT_EQ(rig.steps.Copy_UserManual(), 0u);
    const std::wstring manual = std::wstring(kInstall) + L"Manual\\English\\";
    EXPECT_TRUE(rig.machine.files().Exists(manual + L"Guide.pdf"));
    EXPECT_TRUE(rig.machine.files().Exists(manual + L"Pictures\\Page1.png"));
    // The shortcut points at the manual's first file, Guide.pdf.
    EXPECT_EQ(rig.LinkTarget(rig.Link(L"Vyre Audio Manual")), manual + L"Guide.pdf");
}

TEST(UserManualStep, ALanguageWithoutManualFilesGetsNoManualFolderAndNoShortcut) {
    StepsRig rig;
    PutSupportFiles(rig);
    // German gets a manual folder that holds only an empty subfolder, so it counts as having no
    // manual files.
    rig.machine.files().MakeFolders(L"C:\\Downloads\\Setup\\Manual\\German\\Pictures");
    rig.machine.files().MakeFolders(kInstall);
    ChooseLanguage(rig, L"German");
    EXPECT_EQ(rig.steps.Copy_UserManual(), 0u);
    // Not even the Manual parent folder is created.
    EXPECT_FALSE(rig.machine.files().Exists(std::wstring(kInstall) + L"Manual"));
    EXPECT_FALSE(rig.machine.files().Exists(rig.Link(L"Vyre Audio Manual")));
}

// The update decision: which Windows, whether the package list names the update, the warning
// text, and what the shell and the user do.
TEST(WindowsUpdateStep, TheDecisionTable) {
    struct Case {
        const char* what;
        bool is64;
        int family;
        int servicePack;
        const wchar_t* installedPackage;  // a subkey of the package list, or null
        const wchar_t* warning;
        bool packageOnDisk;
        std::uint32_t result;
        const wchar_t* debugLine;
        bool opened;
    };
    // Only 64-bit family 4 with service pack 1 reaches the package check. A subkey that matches
    // ignoring case counts as installed, while KB3033929X does not. A shell refusal gives
    // 0x80000601, and no case fails on the update program's own result.
    const std::vector<Case> cases = {
        {"32-bit Windows", false, 4, 1, nullptr, L"Update needed.", true, 0,
         L"##### The OS is 32-Bit #####\n", false},
        {"Windows 10", true, 6, 0, nullptr, L"Update needed.", true, 0,
         L"##### The OS is not Win7 #####\n", false},
        {"Windows 7 without a service pack", true, 4, 0, nullptr, L"Update needed.", true, 0,
         L"##### The OS is Win7, but not install the service pack! #####\n", false},
        {"installed", true, 4, 1, L"Package_for_KB3033929~31bf3856ad364e35~amd64~~6.1.1.3",
         L"Update needed.", true, 0, nullptr, false},
        {"installed, other case", true, 4, 1,
         L"PACKAGE_FOR_kb3033929~31bf3856ad364e35~amd64~~6.1.1.3", L"Update needed.", true, 0,
         nullptr, false},
        {"another update only", true, 4, 1, L"Package_for_KB3033929X~31bf3856ad364e35",
         L"Update needed.", true, 0, L"***** Service pack KDB3033929 not EXIST! *****\n", true},
        {"missing, with warning", true, 4, 1, nullptr, L"Update needed.", true, 0,
         L"***** Service pack KDB3033929 not EXIST! *****\n", true},
        {"missing, no warning", true, 4, 1, nullptr, L"", true, 0, nullptr, true},
        {"missing, the shell refuses", true, 4, 1, nullptr, L"", false, 0x80000601u,
         L"***** TMainForm::Install_KB3033929 (0x80000601) *****\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        rig.data.is64 = c.is64;
        rig.data.osFamily = c.family;
        rig.data.servicePack = c.servicePack;
        rig.data.texts[SetupKey::LabelWarning4].text = c.warning;
        auto& registry = rig.machine.registry();
        // The package list and an unrelated package always exist, so the lookup has to tell
        // subkeys apart and not just find the list.
        ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine, kPackages, RegView::Force64), 0u);
        ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine,
                                     std::wstring(kPackages) + L"\\Package_for_KB2534366~31bf",
                                     RegView::Force64),
                  0u);
        // The installed package is added as one more subkey of the same list when the case names
        // one.
        if (c.installedPackage) {
            ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine,
                                         std::wstring(kPackages) + L"\\" + c.installedPackage,
                                         RegView::Force64),
                      0u);
        }
        if (c.packageOnDisk) rig.machine.files().Put(kPackageFile, Payload("update package"));
        // The user cancels the update program after a while: its exit code is not looked at.
        platform::sim::SimProgram update;
        update.runMs = 60000;
        update.exitCode = 1223;
        rig.machine.processes().Script(kPackageFile, update);
        const std::uint32_t before = rig.machine.system().TickCount();
        // Every case except the shell refusal returns 0.
        EXPECT_EQ(rig.steps.Install_KB3033929(), c.result);
        if (c.debugLine) {
            EXPECT_NE(rig.DebugText().find(c.debugLine), std::wstring::npos);
        }
        const auto& opened = rig.machine.session().shellExecutions();
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(opened[0].file, kPackageFile);
            EXPECT_EQ(opened[0].mask, 0x440u);
            EXPECT_TRUE(opened[0].parameters.empty());
            // The wait lasted until the update program ended.
            EXPECT_EQ(rig.machine.system().TickCount() - before, 60000u);
        }
        // A warning is shown only when the package is opened and the warning text is not empty.
        const bool warned = c.opened && std::wstring(c.warning).size() > 0;
        EXPECT_EQ(rig.host.shown,
                  warned ? std::vector<std::wstring>{c.warning} : std::vector<std::wstring>{});
        EXPECT_EQ(rig.machine.OpenHandles(), 0u);
    }
}

}  // namespace
}  // namespace setup::testing
