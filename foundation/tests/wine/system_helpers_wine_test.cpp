// The configuration loader and the system helpers against the real Windows API in a 64-bit
// Windows (Wine prefix): as a 32-bit process under WOW64 (the programs' own case) and, in the
// 64-bit build, as a native process.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/audio_config.h"
#include "foundation/system_helpers.h"
#include "foundation/tests/wine/wine_paths.h"
#include "platform/win32/win32_platform.h"
#include "tests/contract/contract_resource.h"

namespace foundation {
namespace {

using namespace foundation::testing;

// True in the 32-bit build, which runs under WOW64 in the 64-bit prefix; the 64-bit build runs
// natively.
constexpr bool kWow64Process = sizeof(void*) == 4;

class SystemHelpersWineTest : public ::testing::Test {
  protected:
    platform::win32::Win32Platform win_;
    platform::Platform api_ = win_.platform();
};

TEST_F(SystemHelpersWineTest, LoadAudioConfigOnSixtyFourBitWindows) {
    const std::wstring config = HostPathUnderWine(AUDIO_CONFIG_FILE_HOST);
    // Keeps the config path up to and including its last backslash, e.g. "Z:\a\b\AudioConfig.cfg"
    // gives "Z:\a\b\".
    const std::wstring folder = config.substr(0, config.rfind(L'\\') + 1);
    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api_, kAudioConfigFileName, folder + L"AudioPanelSetup.exe", record,
                    ConfigReader::Installer);
    EXPECT_EQ(record.ProgramFolder, folder);
    EXPECT_EQ(record.ProgramFileName, L"AudioPanelSetup.exe");
    EXPECT_FALSE(record.InstallFolderName.empty());
    EXPECT_FALSE(record.Publisher.empty());
    EXPECT_EQ(record.DebugLevelApplication, L"0");
    // Under WOW64 the program-files and system folders are the 32-bit ones; natively they are the
    // plain ones.
    EXPECT_TRUE(EndsWithNoCase(record.ProgramFilesFolder,
                               kWow64Process ? L"\\Program Files (x86)\\" : L"\\Program Files\\"))
        << Narrow(record.ProgramFilesFolder);
    EXPECT_EQ(record.InstallFolder, record.ProgramFilesFolder + record.InstallFolderName + L"\\");
    EXPECT_TRUE(
        EndsWithNoCase(record.System32Folder, kWow64Process ? L"\\syswow64\\" : L"\\system32\\"))
        << Narrow(record.System32Folder);
    // The native system folder ends in system32 in both builds.
    EXPECT_TRUE(EndsWithNoCase(record.NativeSystemFolder, L"\\system32\\"))
        << Narrow(record.NativeSystemFolder);
}

TEST_F(SystemHelpersWineTest, RedirectionOffShowsTheRealSystem32) {
    // First checks that the WOW64 probe agrees with the build's pointer size.
    ASSERT_EQ(IsWow64(api_.environment), kWow64Process);
    if (!kWow64Process) GTEST_SKIP() << "file-system redirection exists for 32-bit processes";
    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api_, kAudioConfigFileName, L"C:\\nowhere\\x.exe", record,
                    ConfigReader::ControlPanel);
    const std::wstring marker = L"foundation-wine-marker.bin";
    const std::uint8_t bytes[] = {1, 2, 3};
    // The marker is written through System32Folder, which under WOW64 is the syswow64 folder.
    ASSERT_EQ(WriteFileData(api_.files, record.System32Folder + marker, bytes),
              write_file::kWritten);
    // With redirection on, the native system32 path is redirected to syswow64, so the marker shows
    // there.
    EXPECT_TRUE(api_.files.Exists(record.NativeSystemFolder + marker));  // redirected view
    std::uintptr_t old = 0;
    ASSERT_TRUE(DisableFsRedirection(api_.environment, old));
    // Both results are read while redirection is off and checked only after reverting, so the
    // checks run with redirection restored.
    bool seenInRealSystem32 = api_.files.Exists(record.NativeSystemFolder + marker);
    bool kernel32 = api_.files.Exists(record.NativeSystemFolder + L"kernel32.dll");
    ASSERT_TRUE(RevertFsRedirection(api_.environment, old));
    EXPECT_FALSE(seenInRealSystem32);
    EXPECT_TRUE(kernel32);
    // Deletes through the path the marker was written with.
    EXPECT_EQ(api_.files.Delete(record.System32Folder + marker), platform::err::kSuccess);
}

// Class 6 needs the NT platform with a major version above 5.
TEST_F(SystemHelpersWineTest, VersionsOfWindowsAndOfFiles) {
    EXPECT_EQ(GetWindowsClass(api_.environment), 6);
    // Starting at -2 makes an output that was never written fail the checks below.
    int family = -2, version = -2, servicePack = -2;
    ASSERT_EQ(GetOsVersion(api_.environment, &family, &version, &servicePack), os_version::kDone);
    EXPECT_GE(family, 3);
    EXPECT_GE(version, 0x600);
    EXPECT_GE(servicePack, 0);

    // The preset text shows whether a failing call leaves the output untouched.
    std::wstring text = L"unchanged";
    AUDIO_CONFIG_DEFINE record;
    LoadAudioConfig(api_, kAudioConfigFileName, L"C:\\nowhere\\x.exe", record,
                    ConfigReader::ControlPanel);
    ASSERT_EQ(GetFileVersionText(api_.environment, record.System32Folder + L"kernel32.dll", text),
              file_version::kDone);
    // Three dots means a version text with four parts.
    EXPECT_EQ(std::count(text.begin(), text.end(), L'.'), 3) << Narrow(text);
    text = L"unchanged";
    // The config file has no version resource, so the call must report kNoVersionInfo and leave
    // the text as it was.
    EXPECT_EQ(GetFileVersionText(api_.environment, HostPathUnderWine(AUDIO_CONFIG_FILE_HOST), text),
              file_version::kNoVersionInfo);
    EXPECT_EQ(text, L"unchanged");
}

// Loads the contract resource from the test's own module, by number and by type name given in
// lowercase.
TEST_F(SystemHelpersWineTest, ResourceOfTheOwnModule) {
    auto data =
        LoadResourceData(api_.resources, contract::kContractResourceNumber, L"contractdata");
    ASSERT_EQ(data.size(), sizeof(contract::kContractResourceBytes) - 1);
    EXPECT_EQ(data[0], 'C');
    // An unknown resource number gives no data, even with the type name in capitals.
    EXPECT_TRUE(LoadResourceData(api_.resources, 999, L"CONTRACTDATA").empty());
}

TEST_F(SystemHelpersWineTest, ShortcutInTheCommonProgramsFolder) {
    const std::wstring target = api_.environment.ModulePath();
    CreateShortcut(api_, L"Foundation Wine Test", target, L"Test Link");
    // The second call finds the folder already made and must still add its own link.
    CreateShortcut(api_, L"Foundation Wine Test", target, L"Second Link");  // folder exists
    auto programs = api_.environment.FolderPath(platform::csidl::kCommonPrograms);
    ASSERT_TRUE(programs.has_value());
    const std::wstring folder = *programs + L"\\Foundation Wine Test";
    // COM is started before each link read and shut down after it. Links and folder are then
    // removed, with their results ignored.
    for (const wchar_t* name : {L"\\Test Link.lnk", L"\\Second Link.lnk"}) {
        ASSERT_TRUE(platform::hr::Succeeded(api_.shell.InitializeCom()));
        std::wstring read;
        EXPECT_TRUE(api_.shell.ReadLinkTarget(folder + name, read)) << Narrow(name);
        api_.shell.UninitializeCom();
        EXPECT_TRUE(platform::text::EqualsNoCase(read, target)) << Narrow(read);
        (void)api_.files.Delete(folder + name);
    }
    (void)api_.files.RemoveFolder(folder);
}

}  // namespace
}  // namespace foundation
