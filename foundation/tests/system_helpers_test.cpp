/*
 * Tests system helpers against a SimMachine: WOW64 detection and file-system redirection, Windows
 * version classification, file version text, resource loading and file writing. It also covers
 * shortcut creation through the simulated shell and the debug-trace formats. Each test builds its
 * own machine, and the shortcut tests check afterwards that COM initialisation, shell objects and
 * handles are all released.
 */
#include <gtest/gtest.h>

#include "foundation/debug_trace.h"
#include "foundation/system_helpers.h"
#include "foundation/tests/test_machine.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::OsVersionRecord;
using platform::sim::SimMachine;
using platform::sim::SimMachineConfig;

TEST(Wow64Test, ThirtyTwoBitProcessOnSixtyFourBitWindows) {
    SimMachine machine;
    auto& env = machine.environment();
    // A default SimMachine reports WOW64. DisableFsRedirection stores the old state in `old`, and
    // RevertFsRedirection restores it from there.
    EXPECT_TRUE(IsWow64(env));
    std::uintptr_t old = 0;
    ASSERT_TRUE(DisableFsRedirection(env, old));
    EXPECT_FALSE(machine.wow64().RedirectionOn());
    EXPECT_TRUE(RevertFsRedirection(env, old));
    EXPECT_TRUE(machine.wow64().RedirectionOn());
}

TEST(Wow64Test, ThirtyTwoBitWindowsAndMissingFunctions) {
    SimMachine machine(SimMachineConfig{false, true});
    // A machine built with {false, true} is not WOW64.
    EXPECT_FALSE(IsWow64(machine.environment()));
    SimMachine old;
    old.environment().SetMissingFunctions(true, true, true);
    // With the functions missing, IsWow64 is false, both redirection calls fail and redirection
    // stays on.
    EXPECT_FALSE(IsWow64(old.environment()));
    std::uintptr_t state = 0;
    EXPECT_FALSE(DisableFsRedirection(old.environment(), state));
    EXPECT_FALSE(RevertFsRedirection(old.environment(), state));
    EXPECT_TRUE(old.wow64().RedirectionOn());
}

TEST(WindowsVersionTest, WindowsClassTable) {
    struct Case {
        std::uint32_t platformId, major, minor;
        int code;
    };
    // Each case reports a platform ID and version over a real Windows 10 record. Platform ID 3 and
    // unlisted versions give 0.
    const Case cases[] = {
        {1, 4, 10, 1}, {1, 4, 90, 3}, {1, 4, 0, 0},  {2, 5, 0, 2}, {2, 5, 1, 4},
        {2, 5, 2, 0},  {2, 6, 0, 6},  {2, 10, 0, 6}, {2, 4, 0, 0}, {3, 6, 1, 0},
    };
    for (const Case& c : cases) {
        SimMachine machine;
        OsVersionRecord reported;
        reported.platformId = c.platformId;
        reported.major = c.major;
        reported.minor = c.minor;
        machine.environment().SetVersion(platform::sim::SimEnvironment::Windows10(), reported);
        EXPECT_EQ(GetWindowsClass(machine.environment()), c.code) << c.major << "." << c.minor;
    }
}

TEST(WindowsVersionTest, WindowsClassFallsBackToThePlainRecord) {
    SimMachine machine;
    // With only the first flag set the class is still 6; with both set it is 0.
    machine.environment().SetGetVersionExFails(true, false);
    EXPECT_EQ(GetWindowsClass(machine.environment()), 6);
    machine.environment().SetGetVersionExFails(true, true);
    EXPECT_EQ(GetWindowsClass(machine.environment()), 0);
}

TEST(WindowsVersionTest, OsVersionTable) {
    struct Case {
        std::uint32_t major, minor;
        int family, version;
    };
    // The version packs major and minor as major*256+minor for known pairs, so 6.1 gives 0x601 and
    // 10.0 gives 0xA00. Unknown pairs give -1 for version, and some also for family.
    const Case cases[] = {
        {4, 0, 0, 0x400}, {4, 10, 0, -1},    {5, 0, 2, 0x500}, {5, 1, 2, 0x501}, {5, 2, 2, 0x502},
        {5, 3, 2, -1},    {6, 0, 3, 0x600},  {6, 1, 4, 0x601}, {6, 2, 5, 0x602}, {6, 3, 5, 0x603},
        {6, 4, -1, -1},   {10, 0, 6, 0xA00}, {10, 1, -1, -1},  {11, 0, -1, -1},  {3, 51, -1, -1},
    };
    for (const Case& c : cases) {
        SimMachine machine;
        OsVersionRecord real = platform::sim::SimEnvironment::Windows7Sp1();
        real.major = c.major;
        real.minor = c.minor;
        machine.environment().SetVersion(real, real);
        // Each output is preset to 99 so that the test can see it was written.
        int family = 99, version = 99, servicePack = 99;
        ASSERT_EQ(GetOsVersion(machine.environment(), &family, &version, &servicePack),
                  os_version::kDone);
        EXPECT_EQ(family, c.family) << c.major << "." << c.minor;
        EXPECT_EQ(version, c.version) << c.major << "." << c.minor;
        // The service pack comes from the Windows7Sp1 record in every case.
        EXPECT_EQ(servicePack, 1);
    }
}

TEST(WindowsVersionTest, OsVersionFailuresAndAbsentOutputs) {
    SimMachine machine;
    // Null outputs are allowed and skipped.
    EXPECT_EQ(GetOsVersion(machine.environment(), nullptr, nullptr, nullptr), os_version::kDone);
    machine.environment().SetRtlGetVersionFails(true);
    int family = 99;
    EXPECT_EQ(GetOsVersion(machine.environment(), &family, nullptr, nullptr),
              os_version::kRtlGetVersionFailed);
    // On failure the output keeps its preset value.
    EXPECT_EQ(family, 99);
    machine.environment().SetMissingFunctions(false, false, true);
    EXPECT_EQ(GetOsVersion(machine.environment(), &family, nullptr, nullptr),
              os_version::kNoRtlGetVersion);
}

TEST(FileVersionTest, VersionTextAndMissingInformation) {
    SimMachine machine;
    const std::wstring file = L"C:\\App\\tool.exe";
    machine.files().Put(file, {'M', 'Z'});
    std::wstring text = L"unchanged";
    // Without version information the text is left as it was.
    EXPECT_EQ(GetFileVersionText(machine.environment(), file, text), file_version::kNoVersionInfo);
    EXPECT_EQ(text, L"unchanged");
    machine.environment().SetFileVersion(file, 0x0001000A, 0x00030FFF);
    EXPECT_EQ(GetFileVersionText(machine.environment(), file, text), file_version::kDone);
    // 0x0001000A splits into 1 and 10, and 0x00030FFF into 3 and 4095.
    EXPECT_EQ(text, L"1.10.3.4095");
}

TEST(ResourceTest, LoadResourceData) {
    SimMachine machine;
    machine.resources().Add(107, L"APP", {1, 2, 3});
    machine.resources().Add(110, L"WindowPatch", {});
    // The type is matched without case, so "app" finds "APP". A missing ID, an empty resource and
    // a failed load all give empty data.
    auto data = LoadResourceData(machine.resources(), 107, L"app");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[2], 3);
    EXPECT_TRUE(LoadResourceData(machine.resources(), 108, L"APP").empty());
    EXPECT_TRUE(LoadResourceData(machine.resources(), 110, L"WindowPatch").empty());
    machine.resources().SetLoadFails(true);
    EXPECT_TRUE(LoadResourceData(machine.resources(), 107, L"APP").empty());
}

TEST(WriteFileTest, Results) {
    SimMachine machine;
    const std::uint8_t bytes[] = {9, 8, 7};
    // Without the folder the file cannot be created, and no folder is made for it.
    EXPECT_EQ(WriteFileData(machine.files(), L"C:\\Out\\a.bin", bytes), write_file::kCannotCreate);
    machine.files().MakeFolders(L"C:\\Out");
    EXPECT_EQ(WriteFileData(machine.files(), L"C:\\Out\\a.bin", bytes), write_file::kWritten);
    EXPECT_EQ(machine.files().ReadAll(L"C:\\Out\\a.bin").data, platform::Bytes({9, 8, 7}));
}

class ShortcutTest : public ::testing::Test {
  protected:
    std::wstring Target(const std::wstring& link) {
        std::wstring target;
        EXPECT_TRUE(platform::hr::Succeeded(machine_.shell().InitializeCom()));
        bool read = machine_.shell().ReadLinkTarget(link, target);
        machine_.shell().UninitializeCom();
        return read ? target : L"<none>";
    }
    // After each test, COM initialisations, live shell objects and open handles must all be back
    // to zero.
    void ExpectBalanced() {
        EXPECT_EQ(machine_.shell().ComInitCount(), 0);
        EXPECT_EQ(machine_.shell().LiveObjects(), 0u);
        EXPECT_EQ(machine_.OpenHandles(), 0u);
    }
    const std::wstring programs_ = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
    SimMachine machine_;
    platform::Platform api_ = machine_.platform();
};

TEST_F(ShortcutTest, CreatesFolderAndLink) {
    CreateShortcut(api_, L"Vyre Audio", L"C:\\Program Files (x86)\\Vyre\\AudioPanel.exe",
                   L"Vyre Panel");
    // The link is placed at programs_, then the folder, then the name with ".lnk".
    EXPECT_EQ(Target(programs_ + L"\\Vyre Audio\\Vyre Panel.lnk"),
              L"C:\\Program Files (x86)\\Vyre\\AudioPanel.exe");
    // An existing folder is no error.
    CreateShortcut(api_, L"Vyre Audio", L"C:\\x\\Uninstall.exe", L"Uninstall");
    EXPECT_EQ(Target(programs_ + L"\\Vyre Audio\\Uninstall.lnk"), L"C:\\x\\Uninstall.exe");
    ExpectBalanced();
}

TEST_F(ShortcutTest, FailuresSkipTheRestAndReleaseEverything) {
    machine_.shell().FailCreateShellLink(true);
    CreateShortcut(api_, L"Vyre", L"C:\\a.exe", L"A");
    // When the link object cannot be made, the folder is not created either.
    EXPECT_FALSE(machine_.files().Exists(programs_ + L"\\Vyre"));
    ExpectBalanced();
    machine_.shell().FailCreateShellLink(false);
    // A path beyond 259 characters is refused rather than cut.
    CreateShortcut(api_, L"Vyre", L"C:\\a.exe", std::wstring(220, L'n'));
    // No .lnk file is left in the folder.
    EXPECT_TRUE(machine_.files().Find(programs_ + L"\\Vyre\\*.lnk").empty());
    ExpectBalanced();
}

TEST(DebugTraceTest, Forms) {
    SimMachine machine;
    auto& system = machine.system();
    TraceEnter(system, L"TMainForm::FormShow");
    TraceValue(system, L"SourceAppFileName", L"Setup.exe");
    TraceStatus(system, L"The OS is 32-Bit");
    TraceFailure(system, L"Create Directory FAIL!");
    TraceInstallStep(system, 8);
    TracePlain(system, L"DeviceArrival1");
    // Each form adds its own markers: "==>" for an entry, "#####" around values and status,
    // "*****" around failures and "=====" around the install step. A plain trace is written as is.
    EXPECT_EQ(system.DebugText(),
              L"==> TMainForm::FormShow\n##### SourceAppFileName = Setup.exe\n"
              L"##### The OS is 32-Bit #####\n***** Create Directory FAIL! *****\n"
              L"===== Install STEP8 =====\nDeviceArrival1");
    TraceValue(system, L"Long", std::wstring(400, L'x'));
    // A 400-character value is cut so that its trace line holds 255 characters.
    EXPECT_EQ(system.debugOutput().back().size(), 255u);
}

}  // namespace
}  // namespace foundation
