/*
 * Tests LoadAudioConfig on a simulated machine: the installer and control-panel readers, 64-bit
 * and 32-bit Windows, a missing configuration file, UserConfigPath's folder rules, and the shipped
 * configuration file with both device-ID groups. Each test puts files on its own SimMachine and
 * checks the record's fields, the folders derived from the machine and the debug output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/audio_config.h"
#include "foundation/device_id_group.h"
#include "foundation/tests/test_machine.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::sim::SimMachine;
using platform::sim::SimMachineConfig;

const std::wstring kProgram = L"C:\\Src\\Setup\\AudioPanelSetup.exe";
// Placed next to kProgram, since the configuration is looked for in the program's folder.
const std::wstring kConfig = L"C:\\Src\\Setup\\AudioConfig.cfg";

// Has a [DebugLevel] Application key but no Service key, so the default for a missing key is
// tested too.
const std::wstring kFullConfig =
    L"[Language]\r\nLanguageFolderName=Language\r\n"
    L"[Skin]\r\nSkinFolderName=Skin\r\n"
    L"[Install]\r\nInstallAppTitle=Vyre 7.1 USB Audio\r\nInstallIconFileName=AudioPanel.ico\r\n"
    L"InstallFolderName=Vyre Audio\r\nShortcutFolderName=Vyre\r\nAppShortcutName=Panel\r\n"
    L"APPFileName=AudioPanel\r\nUserManualShortcutName=Manual\r\n"
    L"[Uninstall]\r\nUninstallAppTitle=Remove\r\nUninstallIconFileName=u.ico\r\n"
    L"UninstallShortcutName=Uninstall it\r\nPublisher=Vyre\r\nUninstallDisplayName=Vyre Audio\r\n"
    L"UninstallFileName=Uninstall\r\n"
    L"[Application]\r\nDeviceActiveIconFileName=on.ico\r\nDeviceUnactiveIconFileName=off.ico\r\n"
    L"TrayIconRestorOn=Restore\r\n"
    L"[DebugLevel]\r\nApplication=3\r\n";

// The default SimMachine is 64-bit Windows, as the x86 program folder and SysWOW64 below show.
TEST(AudioConfigTest, InstallerOnSixtyFourBitWindows) {
    SimMachine machine;
    platform::Platform api = machine.platform();
    machine.files().Put(kConfig, Utf16File(kFullConfig));
    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api, kAudioConfigFileName, kProgram, record, ConfigReader::Installer);
    EXPECT_EQ(record.ProgramFileName, L"AudioPanelSetup.exe");
    EXPECT_EQ(record.ProgramFolder, L"C:\\Src\\Setup\\");
    EXPECT_EQ(record.LanguageFolderName, L"Language");
    EXPECT_EQ(record.InstallAppTitle, L"Vyre 7.1 USB Audio");
    EXPECT_EQ(record.UninstallShortcutName, L"Uninstall it");
    EXPECT_EQ(record.UserManualShortcutName, L"Manual");
    EXPECT_EQ(record.TrayIconRestorOn, L"Restore");
    EXPECT_EQ(record.DebugLevelApplication, L"3");
    // The installer reader fills a missing debug level with "0".
    EXPECT_EQ(record.DebugLevelService, L"0");  // missing: "0"
    EXPECT_EQ(record.ProgramFilesFolder, L"C:\\Program Files (x86)\\");
    EXPECT_EQ(record.InstallFolder, L"C:\\Program Files (x86)\\Vyre Audio\\");
    // The 32-bit view is SysWOW64 while NativeSystemFolder names the real system32; redirection
    // must be back on afterwards.
    EXPECT_EQ(record.System32Folder, L"C:\\Windows\\SysWOW64\\");
    EXPECT_EQ(record.NativeSystemFolder, L"C:\\Windows\\system32\\");
    EXPECT_TRUE(machine.wow64().RedirectionOn());  // switched back
    // Only the installer reader writes these two debug lines, the program's file name and its
    // folder.
    EXPECT_EQ(machine.system().DebugText(),
              L"##### SourceAppFileName = AudioPanelSetup.exe\n"
              L"##### SourceFolderFullPath = C:\\Src\\Setup\\\n");
}

TEST(AudioConfigTest, ControlPanelOnThirtyTwoBitWindowsReadsOnlyItsKeys) {
    // This configuration gives a 32-bit machine, as the unredirected folders below show.
    SimMachine machine(SimMachineConfig{false, true});
    platform::Platform api = machine.platform();
    machine.files().Put(L"C:\\Program Files\\Vyre\\AudioConfig.cfg", Utf16File(kFullConfig));
    AUDIO_CONFIG_DEFINE record;
    // A value the control-panel reader must not overwrite, since it does not read that installer
    // key.
    record.UserManualShortcutName = L"untouched";
    LoadAudioConfig(api, kAudioConfigFileName, L"C:\\Program Files\\Vyre\\AudioPanel.exe", record,
                    ConfigReader::ControlPanel);
    EXPECT_EQ(record.APPFileName, L"AudioPanel");
    EXPECT_EQ(record.UserManualShortcutName, L"untouched");
    // The control panel does not read this key, and it fills in no "0" default either, although
    // the file holds 3.
    EXPECT_EQ(record.DebugLevelApplication, L"");
    EXPECT_EQ(record.ProgramFilesFolder, L"C:\\Program Files\\");
    EXPECT_EQ(record.System32Folder, L"C:\\Windows\\system32\\");
    EXPECT_EQ(record.NativeSystemFolder, L"C:\\Windows\\system32\\");
    EXPECT_TRUE(machine.system().debugOutput().empty());
}

// Without a configuration file the string fields stay empty, but the installer still sets both
// debug levels to "0".
TEST(AudioConfigTest, MissingFileLeavesFieldsEmptyAndDebugLevelsZero) {
    SimMachine machine;
    platform::Platform api = machine.platform();
    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api, kAudioConfigFileName, kProgram, record, ConfigReader::Installer);
    EXPECT_EQ(record.InstallFolderName, L"");
    // An empty InstallFolderName still gets its backslash appended, giving a doubled one.
    EXPECT_EQ(record.InstallFolder, L"C:\\Program Files (x86)\\\\");
    EXPECT_EQ(record.DebugLevelApplication, L"0");
    EXPECT_EQ(record.DebugLevelService, L"0");
}

TEST(AudioConfigTest, UserConfigPath) {
    SimMachine machine;
    EXPECT_EQ(UserConfigPath(machine.environment(), L"Vyre Audio"),
              L"C:\\Users\\user\\AppData\\Roaming\\Vyre Audio\\AudioConfig.cfg");
    // A 256-character APPDATA makes the path empty rather than cut.
    ASSERT_TRUE(machine.environment().SetVariable(L"APPDATA", std::wstring(256, L'x')));
    EXPECT_EQ(UserConfigPath(machine.environment(), L"Vyre Audio"), L"");
    // An unset APPDATA gives the empty path too.
    ASSERT_TRUE(machine.environment().SetVariable(L"APPDATA", std::nullopt));
    EXPECT_EQ(UserConfigPath(machine.environment(), L"Vyre Audio"), L"");
}

// The shipped program copy: every section and key the programs read, and both device-ID
// groups with tokens of this build's key.
TEST(ShippedConfigTest, LoadsCompletelyWithValidGroups) {
    // Reads the shipped file in binary so its bytes reach the simulated file unchanged.
    std::ifstream in(AUDIO_CONFIG_FILE_HOST, std::ios::binary);
    ASSERT_TRUE(in) << AUDIO_CONFIG_FILE_HOST;
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SimMachine machine;
    platform::Platform api = machine.platform();
    const std::wstring program = L"C:\\Program Files (x86)\\Vyre\\AudioPanel.exe";
    const std::wstring config = L"C:\\Program Files (x86)\\Vyre\\AudioConfig.cfg";
    machine.files().Put(config, bytes);

    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api, kAudioConfigFileName, program, record, ConfigReader::Installer);
    for (const std::wstring* field :
         {&record.LanguageFolderName, &record.SkinFolderName, &record.InstallAppTitle,
          &record.InstallIconFileName, &record.InstallFolderName, &record.ShortcutFolderName,
          &record.AppShortcutName, &record.APPFileName, &record.UserManualShortcutName,
          &record.UninstallAppTitle, &record.UninstallIconFileName, &record.UninstallShortcutName,
          &record.Publisher, &record.UninstallDisplayName, &record.UninstallFileName,
          &record.DeviceActiveIconFileName, &record.DeviceUnactiveIconFileName,
          &record.TrayIconRestorOn})
        EXPECT_FALSE(field->empty());
    EXPECT_LE(record.InstallAppTitle.size(), 31u);  // the panel holds it in 32 characters
    // Further keys, checked directly in the file with a 256-character buffer; the key is printed
    // when one is empty.
    for (const auto& [section, key] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"Skin", L"RegionCut"},
             {L"Version", L"OldVersion"},
             {L"Version", L"DefaultIni"},
             {L"Version", L"Bee"},
             {L"TrayIconHint", L"HintName"},
             {L"Language", L"DefaultLanguage"},
             {L"Skin", L"DefaultSkin"},
             {L"Install", L"BackgroundWidth"},
             {L"Install", L"InstallBackgroundFileName"},
             {L"MultiLanguageFolderMap", L"German"}})
        EXPECT_NE(api.profile.GetString(section, key, L"", 256, config), L"") << Narrow(key);

    // Both groups must load, with every token checked against this build's key.
    CDeviceIdMgr usb(api), hid(api);
    ASSERT_EQ(usb.LoadGroup(config, kUsbGroupSection), group_load::kLoaded);
    ASSERT_EQ(hid.LoadGroup(config, kHidGroupSection), group_load::kLoaded);
    // The ID table must have as many rows as there are entries.
    EXPECT_EQ(usb.idTable().size(), usb.entries().size());
    EXPECT_EQ(hid.idTable().size(), hid.entries().size());
    // The USB group must accept both USB IDs, and the HID group the HID form.
    EXPECT_TRUE(usb.IsSupportedId(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_00"));
    EXPECT_TRUE(usb.IsSupportedId(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03"));
    EXPECT_TRUE(hid.IsSupportedId(L"HID\\VID_D47A&PID_7A01&REV_0100&MI_03"));
}

}  // namespace
}  // namespace foundation
