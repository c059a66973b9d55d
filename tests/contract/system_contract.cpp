/*
 * Checks the system port. Registered window messages must be shared by name regardless of case,
 * and a named mutex must tell a second opener it already exists. Top-level windows must be found
 * by class or title, and the tick count must advance across a sleep. The environment creates the
 * test window, so the same test runs on both the simulated and the real machine.
 */
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

class SystemContract : public ContractTest {
  protected:
    platform::System& sys() { return api().system; }
};

TEST_F(SystemContract, RegisteredMessagesAreSharedByName) {
    auto a = sys().RegisterMessage(L"WM_AudioContract_Test");
    auto b = sys().RegisterMessage(L"wm_audiocontract_test");
    auto c = sys().RegisterMessage(L"WM_AudioContract_Other");
    // Registered messages take IDs from 0xC000 to 0xFFFF. a and b share one ID because names match
    // regardless of case.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(sys().BroadcastMessage(a, 0, 0, 1000));
}

TEST_F(SystemContract, NamedMutexTellsASecondOpener) {
    const std::wstring name = L"AudioContractMutex";
    auto first = sys().CreateNamedMutex(name);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->AlreadyExisted());
    auto second = sys().CreateNamedMutex(name);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->AlreadyExisted());
    // Object names are case-sensitive.
    auto other = sys().CreateNamedMutex(L"audiocontractmutex");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->AlreadyExisted());
    // Once both handles to the first name are released, the mutex is gone and the next create is
    // first again. The differently cased mutex is still open but does not count.
    first.reset();
    second.reset();
    auto again = sys().CreateNamedMutex(name);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->AlreadyExisted());
}

TEST_F(SystemContract, FindWindowByClassOrTitle) {
    auto window = env_->CreateTestWindow(L"AudioContractWindow", L"Contract Title");
    ASSERT_NE(window, 0u);
    EXPECT_EQ(sys().FindTopWindow(std::wstring(L"AudioContractWindow"), std::nullopt), window);
    EXPECT_EQ(sys().FindTopWindow(std::nullopt, std::wstring(L"Contract Title")), window);
    // The class name matches regardless of case, and here the title must match as well.
    EXPECT_EQ(
        sys().FindTopWindow(std::wstring(L"audiocontractwindow"), std::wstring(L"Contract Title")),
        window);
    EXPECT_EQ(sys().FindTopWindow(std::wstring(L"AudioContractWindow"), std::wstring(L"Other")),
              0u);
    env_->DestroyTestWindow(window);
    EXPECT_EQ(sys().FindTopWindow(std::wstring(L"AudioContractWindow"), std::nullopt), 0u);
}

TEST_F(SystemContract, ClockAdvancesOverASleep) {
    // The tick count moves on by the sleep, give or take its resolution (up to 16 ms on
    // Windows); a clock that stands still fails. Differences are taken modulo 2^32.
    constexpr std::uint32_t kSleepMs = 100;
    constexpr std::uint32_t kResolutionMs = 16;
    const std::uint32_t before = sys().TickCount();
    sys().Sleep(kSleepMs);
    // Unsigned subtraction keeps the elapsed time right across a wrap: before 0xFFFFFFF0 and after
    // 0x54 give 0x64, which is 100 ms.
    const std::uint32_t elapsed = sys().TickCount() - before;
    // The lowest accepted value is 100 - 16 = 84 ms, and there is no upper bound.
    EXPECT_GE(elapsed, kSleepMs - kResolutionMs);
    sys().DebugOutput(L"contract: debug output line\n");
}

}  // namespace
}  // namespace contract
