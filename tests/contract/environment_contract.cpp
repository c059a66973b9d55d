/*
 * Checks the environment port against what the running system reports. Variable lookup ignores
 * case, and a null value removes a variable. The module path is an existing .exe whose command
 * line holds every argument, and relative or dotted paths resolve against the current folder.
 * WOW64 answers decide which Program Files folder appears, redirection can be switched off and
 * back, version records agree, and kernel32.dll carries version data while plain or missing files
 * do not.
 */
#include "platform/text.h"
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Lookup;
namespace err = platform::err;
namespace csidl = platform::csidl;

using platform::text::EndsWithNoCase;

class EnvironmentContract : public ContractTest {
  protected:
    platform::Environment& envApi() { return api().environment; }
};

TEST_F(EnvironmentContract, VariablesIgnoreCaseAndCanBeRemoved) {
    // The name is set in mixed case and read back in upper case, so a match shows that lookup
    // ignores case; the space and backslash in the value must come back unchanged.
    ASSERT_TRUE(envApi().SetVariable(L"AudioContractVar", std::wstring(L"C:\\Some Where")));
    EXPECT_EQ(envApi().GetVariable(L"AUDIOCONTRACTVAR"),
              std::optional<std::wstring>(L"C:\\Some Where"));
    // std::nullopt removes the variable instead of setting it empty, which is why the next read
    // must have no value at all.
    ASSERT_TRUE(envApi().SetVariable(L"AudioContractVar", std::nullopt));
    EXPECT_FALSE(envApi().GetVariable(L"AudioContractVar").has_value());
    auto appData = envApi().GetVariable(L"APPDATA");
    ASSERT_TRUE(appData.has_value());
    // substr(1, 2) skips the drive letter, so a value such as C:\Users\x\AppData\Roaming yields
    // ":\" and shows APPDATA is an absolute drive path.
    EXPECT_EQ(appData->substr(1, 2), L":\\");
}

TEST_F(EnvironmentContract, ModulePathIsTheRunningProgram) {
    auto path = envApi().ModulePath();
    EXPECT_TRUE(EndsWithNoCase(path, L".exe")) << Narrow(path);
    EXPECT_TRUE(api().files.Exists(path)) << Narrow(path);
    auto line = envApi().CommandLine();
    // Only containment is checked: each reported argument must occur somewhere in the raw line, in
    // any order or quoting.
    for (const auto& arg : envApi().Arguments())
        EXPECT_NE(line.find(arg), std::wstring::npos) << Narrow(arg);
}

TEST_F(EnvironmentContract, FullPathsStartFromTheCurrentFolder) {
    EXPECT_EQ(envApi().FullPath(L"C:\\Some Where\\x.ini"), L"C:\\Some Where\\x.ini");
    // The relative name resolves under the current folder; the later checks reuse this result as
    // the expected full path.
    const std::wstring name = envApi().FullPath(L"x.ini");
    ASSERT_GT(name.size(), 3u);
    EXPECT_EQ(name.substr(1, 2), L":\\") << Narrow(name);
    EXPECT_TRUE(EndsWithNoCase(name, L"\\x.ini")) << Narrow(name);
    EXPECT_EQ(envApi().FullPath(name), name);
    // "a" is undone by "..", and "." is dropped, so this resolves to the same x.ini in the current
    // folder.
    EXPECT_EQ(envApi().FullPath(L"a\\..\\.\\x.ini"), name);
    // A leading backslash means the root of the current drive, so the expected value keeps only
    // the first two characters of name, for example C:, before \x.ini.
    EXPECT_EQ(envApi().FullPath(L"\\x.ini"), name.substr(0, 2) + L"\\x.ini");
}

TEST_F(EnvironmentContract, Wow64FactsMatchTheProcess) {
    // Starts from the opposite of the expected answer, so the equality below fails if the call
    // returns Done without writing its out-parameter.
    bool wow64 = !env_->ExpectWow64();
    ASSERT_EQ(envApi().IsWow64Process(wow64), Lookup::Done);
    EXPECT_EQ(wow64, env_->ExpectWow64());
    auto programFiles = envApi().FolderPath(csidl::kProgramFiles);
    ASSERT_TRUE(programFiles.has_value());
    EXPECT_TRUE(
        EndsWithNoCase(*programFiles, wow64 ? L"\\Program Files (x86)" : L"\\Program Files"))
        << Narrow(*programFiles);
    auto systemX86 = envApi().FolderPath(csidl::kSystemX86);
    ASSERT_TRUE(systemX86.has_value());
    // Expected to end in \syswow64 whether or not the process runs under WOW64, while
    // SystemDirectory must name system32.
    EXPECT_TRUE(EndsWithNoCase(*systemX86, L"\\syswow64")) << Narrow(*systemX86);
    EXPECT_TRUE(EndsWithNoCase(envApi().SystemDirectory(), L"\\system32"));
    auto common = envApi().FolderPath(csidl::kCommonPrograms);
    ASSERT_TRUE(common.has_value());
    EXPECT_TRUE(api().files.IsFolder(*common)) << Narrow(*common);
}

TEST_F(EnvironmentContract, RedirectionSwitchShowsTheRealSystemFolder) {
    if (!env_->ExpectWow64()) GTEST_SKIP() << "file-system redirection exists for 32-bit processes";
    auto sysWow = *envApi().FolderPath(csidl::kSystemX86);
    auto system32 = envApi().SystemDirectory();
    const std::wstring marker = L"\\audio-contract-marker.txt";
    ASSERT_EQ(api().files.WriteAll(sysWow + marker, {'m'}), err::kSuccess);
    // With redirection on (the default) system32 shows the 32-bit folder.
    EXPECT_TRUE(api().files.Exists(system32 + marker));

    std::uintptr_t old = 0;
    ASSERT_EQ(envApi().DisableFsRedirection(old), Lookup::Done);
    // The redirected-off result is stored, not asserted, so RevertFsRedirection still runs before
    // any failure; asserting here would leave redirection off for the rest of the test.
    bool seenReal = api().files.Exists(system32 + marker);
    ASSERT_EQ(envApi().RevertFsRedirection(old), Lookup::Done);
    EXPECT_FALSE(seenReal);
    // After the revert, system32 maps to the 32-bit folder again and shows the marker.
    EXPECT_TRUE(api().files.Exists(system32 + marker));
    EXPECT_EQ(api().files.Delete(sysWow + marker), err::kSuccess);
}

TEST_F(EnvironmentContract, VersionRecords) {
    platform::OsVersionRecord ex, plain, real;
    ASSERT_TRUE(envApi().GetVersionRecord(true, ex));
    ASSERT_TRUE(envApi().GetVersionRecord(false, plain));
    EXPECT_EQ(ex.platformId, 2u);
    EXPECT_EQ(plain.major, ex.major);
    EXPECT_EQ(plain.minor, ex.minor);
    ASSERT_EQ(envApi().RtlGetVersion(real), Lookup::Done);
    EXPECT_GE(real.major, 6u);
    // major * 100 + minor orders versions as one number, e.g. 10.0 gives 1000 and 6.2 gives 602,
    // so RtlGetVersion must report at least the version the record gives.
    EXPECT_GE(real.major * 100 + real.minor, ex.major * 100 + ex.minor);
}

TEST_F(EnvironmentContract, FileVersionInformation) {
    auto kernel32 = envApi().SystemDirectory() + L"\\kernel32.dll";
    // The size is queried first and then passed to FileVersionInfo to fill a block of that size.
    auto size = envApi().FileVersionInfoSize(kernel32);
    ASSERT_GT(size, 0u);
    platform::Bytes block;
    ASSERT_TRUE(envApi().FileVersionInfo(kernel32, size, block));
    platform::FixedFileInfo info;
    std::uint32_t length = 0;
    ASSERT_TRUE(envApi().QueryFixedFileInfo(block, info, length));
    EXPECT_GE(length, 52u);
    EXPECT_EQ(info.signature, 0xFEEF04BDu);
    EXPECT_NE(info.fileVersionMs, 0u);

    // A plain text file has no version data, and a missing file also yields size 0 rather than an
    // error.
    ASSERT_EQ(api().files.WriteAll(Scratch(L"plain.txt"), {'x'}), err::kSuccess);
    EXPECT_EQ(envApi().FileVersionInfoSize(Scratch(L"plain.txt")), 0u);
    EXPECT_EQ(envApi().FileVersionInfoSize(Scratch(L"missing.dll")), 0u);
}

TEST_F(EnvironmentContract, ScreenHasASizeAndDpi) {
    auto screen = envApi().Screen();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
    EXPECT_GT(screen.dpi, 0);
}

}  // namespace
}  // namespace contract
