// Session port: the process's own token and its privileges, and the shell's refusal of a file
// that does not exist. The request to end the session is never made here: it would end the
// Wine programs of the prefix (or the Windows session); the installer's tests cover it on the
// simulated machine.
#include <gtest/gtest.h>

#include "tests/contract/contract_env.h"

namespace contract {
namespace {

class SessionContract : public ContractTest {
  protected:
    platform::Session& session() { return env_->Session(); }
};

TEST_F(SessionContract, TheOwnTokenOpensEnablesTheShutdownPrivilegeAndCloses) {
    const long before = env_->OpenHandles();
    const platform::Handle token = session().OpenOwnToken();
    ASSERT_NE(token, 0u);
    const auto luid = session().LookupPrivilege(L"SeShutdownPrivilege");
    ASSERT_TRUE(luid.has_value());
    EXPECT_NE(*luid, 0u);
    EXPECT_TRUE(session().EnablePrivilege(token, *luid));
    // Enabling an enabled privilege again succeeds as well.
    EXPECT_TRUE(session().EnablePrivilege(token, *luid));
    EXPECT_TRUE(session().CloseToken(token));
    ExpectHandlesAsBefore(before);
}

TEST_F(SessionContract, PrivilegeNamesAreLookedUpByName) {
    struct Case {
        const wchar_t* name;
        bool known;
    };
    for (const Case& c : {Case{L"SeShutdownPrivilege", true}, Case{L"SeNoSuchPrivilege", false},
                          Case{L"", false}}) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(session().LookupPrivilege(c.name).has_value(), c.known);
    }
    // The same name gives the same value each time.
    EXPECT_EQ(session().LookupPrivilege(L"SeShutdownPrivilege"),
              session().LookupPrivilege(L"SeShutdownPrivilege"));
}

TEST_F(SessionContract, TheShellRefusesAFileThatDoesNotExist) {
    const long before = env_->OpenHandles();
    platform::ShellExecuteRequest request;
    request.mask = platform::shell_mask::kNoCloseProcess | platform::shell_mask::kFlagNoUi;
    request.file = Scratch(L"missing.exe");
    request.parameters = request.file;
    EXPECT_FALSE(session().ExecuteShell(request).has_value());
    ExpectHandlesAsBefore(before);
}

}  // namespace
}  // namespace contract
