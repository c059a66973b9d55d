/*
 * Checks the shell link port. A link saved through the shell-link and persist-file COM objects
 * must read back with its target, and saving again must replace it. Saving into a missing folder
 * must fail, and a file that is not a link, or does not exist, must not be read. SetUp initialises
 * COM and TearDown uninitialises it, so every shell call in a test runs between the two.
 */
#include "platform/text.h"
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Handle;
using platform::hr::Succeeded;

class ShellContract : public ContractTest {
  protected:
    void SetUp() override {
        ContractTest::SetUp();
        ASSERT_TRUE(Succeeded(shell().InitializeCom()));
    }
    void TearDown() override {
        shell().UninitializeCom();
        ContractTest::TearDown();
    }
    platform::Shell& shell() { return api().shell; }
    // A link with `target` saved at `path`; the HRESULT of the save.
    platform::HResult SaveLink(const std::wstring& target, const std::wstring& path) {
        // Both objects are released even when the save fails. The save's HRESULT is returned, not
        // asserted, so a test can expect failure.
        Handle link = 0, persist = 0;
        EXPECT_TRUE(Succeeded(shell().CreateShellLink(link)));
        EXPECT_TRUE(Succeeded(shell().QueryPersistFile(link, persist)));
        EXPECT_TRUE(Succeeded(shell().SetLinkPath(link, target)));
        platform::HResult saved = shell().SaveLink(persist, path, true);
        shell().Release(persist);
        shell().Release(link);
        return saved;
    }
};

TEST_F(ShellContract, SavedLinkHoldsItsTarget) {
    const std::wstring target = api().environment.ModulePath();
    const std::wstring path = Scratch(L"Contract Link.lnk");
    ASSERT_TRUE(Succeeded(SaveLink(target, path)));
    EXPECT_TRUE(api().files.Exists(path));
    std::wstring read;
    ASSERT_TRUE(shell().ReadLinkTarget(path, read));
    // EqualsNoCase lets the path read back differ from the saved one in letter case only.
    EXPECT_TRUE(platform::text::EqualsNoCase(read, target)) << Narrow(read);
    // Saving again over it replaces the link.
    ASSERT_TRUE(Succeeded(SaveLink(api().environment.WindowsDirectory(), path)));
    ASSERT_TRUE(shell().ReadLinkTarget(path, read));
    EXPECT_TRUE(platform::text::EqualsNoCase(read, api().environment.WindowsDirectory()));
}

TEST_F(ShellContract, SavingIntoAMissingFolderFails) {
    EXPECT_FALSE(
        Succeeded(SaveLink(api().environment.ModulePath(), Scratch(L"no such folder\\x.lnk"))));
}

TEST_F(ShellContract, AFileThatIsNoLinkIsNotRead) {
    const std::wstring path = Scratch(L"plain.lnk");
    // Plain text under a .lnk name shows that ReadLinkTarget judges the content, not the
    // extension.
    ASSERT_EQ(api().files.WriteAll(path, {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'n', 'k'}),
              platform::err::kSuccess);
    std::wstring read;
    EXPECT_FALSE(shell().ReadLinkTarget(path, read));
    EXPECT_FALSE(shell().ReadLinkTarget(Scratch(L"missing.lnk"), read));
}

}  // namespace
}  // namespace contract
