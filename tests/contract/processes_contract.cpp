// Processes port: a program started by its command line ends, is waited for and gives its exit
// code; a missing program is refused; handles that are no process fail. The program started is
// this test program itself, told to run no test. A process started through the shell is
// waited for with the same call.
#include <gtest/gtest.h>

#include "tests/contract/contract_env.h"

namespace contract {
namespace {

namespace wait_result = platform::wait_result;

class ProcessesContract : public ContractTest {
  protected:
    platform::Processes& processes() { return env_->Processes(); }
    std::wstring Self() { return api().environment.ModulePath(); }
    static constexpr const wchar_t* kRunNothing = L"--gtest_filter=NoSuchSuite.NoSuchTest";
};

TEST_F(ProcessesContract, AStartedProgramEndsWithinTheWaitAndGivesItsExitCode) {
    const long before = env_->OpenHandles();
    platform::StartedProcess started;
    ASSERT_EQ(processes().Create(L"\"" + Self() + L"\" " + kRunNothing, true,
                                 platform::creation::kHighPriorityClass, started),
              platform::err::kSuccess);
    EXPECT_NE(started.process, 0u);
    EXPECT_NE(started.thread, 0u);
    EXPECT_EQ(processes().Wait(started.process, 60000), wait_result::kEnded);
    // An ended process is signalled: a second wait returns at once.
    EXPECT_EQ(processes().Wait(started.process, 0), wait_result::kEnded);
    std::uint32_t code = 12345;
    EXPECT_TRUE(processes().ExitCode(started.process, code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(processes().Close(started.thread));
    EXPECT_TRUE(processes().Close(started.process));
    ExpectHandlesAsBefore(before);
}

TEST_F(ProcessesContract, AMissingProgramIsNotStarted) {
    for (const std::wstring& line : {L"\"" + Scratch(L"missing.exe") + L"\" /Service",
                                     Scratch(L"missing.exe") + L" /Service"}) {
        SCOPED_TRACE(Narrow(line));
        platform::StartedProcess started{7, 7};
        EXPECT_EQ(processes().Create(line, true, platform::creation::kHighPriorityClass, started),
                  platform::err::kFileNotFound);
        EXPECT_EQ(started.process, 0u);
        EXPECT_EQ(started.thread, 0u);
    }
}

TEST_F(ProcessesContract, HandlesThatAreNoProcessFail) {
    const platform::Handle bogus = 0x7FFF0;
    EXPECT_EQ(processes().Wait(bogus, 0), wait_result::kFailed);
    std::uint32_t code = 12345;
    EXPECT_FALSE(processes().ExitCode(bogus, code));
    EXPECT_EQ(code, 12345u);
    EXPECT_FALSE(processes().Close(bogus));
}

TEST_F(ProcessesContract, AProgramOpenedThroughTheShellIsWaitedFor) {
    const long before = env_->OpenHandles();
    platform::ShellExecuteRequest request;
    request.mask = platform::shell_mask::kNoCloseProcess | platform::shell_mask::kFlagNoUi;
    request.file = Self();
    request.parameters = kRunNothing;
    const auto process = env_->Session().ExecuteShell(request);
    ASSERT_TRUE(process.has_value());
    ASSERT_NE(*process, 0u);
    EXPECT_EQ(processes().Wait(*process, platform::kInfinite), wait_result::kEnded);
    EXPECT_TRUE(env_->Session().CloseProcess(*process));
    ExpectHandlesAsBefore(before);
}

}  // namespace
}  // namespace contract
