// What a contract suite needs from the machine under test: the ports, a scratch folder, and
// the few set-up steps that only a test may take.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/session.h"
#include "platform/text.h"

namespace contract {

class ContractEnv {
  public:
    virtual ~ContractEnv() = default;
    virtual platform::Platform& Api() = 0;
    // The session port (not part of Platform: only the installer uses it).
    virtual platform::Session& Session() = 0;
    // The processes port (likewise the installer's only).
    virtual platform::Processes& Processes() = 0;
    // An empty folder that exists for the life of the environment (Windows path, no trailing
    // backslash).
    virtual std::wstring Scratch() = 0;
    virtual bool IsSimulation() const = 0;
    // True when the test program is a 32-bit process on 64-bit Windows.
    virtual bool ExpectWow64() const = 0;
    // True on Wine, whose behaviour differs from Windows in a few known places.
    virtual bool OnWine() const = 0;
    // A top-level window with this class and title, for window lookups; 0 on failure.
    virtual platform::Handle CreateTestWindow(const std::wstring& className,
                                              const std::wstring& title) = 0;
    virtual void DestroyTestWindow(platform::Handle window) = 0;
    // Number of handles the process holds (for leak checks); -1 when unknown.
    virtual long OpenHandles() = 0;
    // An installed service, stopped and not needed by anything, that the test may start and
    // stop; empty where no service may be touched (a real Windows machine).
    virtual std::wstring StoppableService() const = 0;
};

std::unique_ptr<ContractEnv> MakeContractEnv();

// Fixture giving each test a fresh environment.
class ContractTest : public ::testing::Test {
  protected:
    void SetUp() override { env_ = MakeContractEnv(); }
    void TearDown() override { env_.reset(); }
    platform::Platform& api() { return env_->Api(); }
    std::wstring Scratch(const std::wstring& name) { return env_->Scratch() + L"\\" + name; }
    // Leak check: the process holds as many handles as `before` (skipped where unknown: -1).
    void ExpectHandlesAsBefore(long before) {
        if (before >= 0) {
            EXPECT_EQ(env_->OpenHandles(), before);
        }
    }
    std::unique_ptr<ContractEnv> env_;
};

}  // namespace contract

// A check that holds on Windows (and in the simulation) but where Wine is known to behave
// differently; under Wine the block is skipped and the difference recorded in the test output.
// Use with a block: WINDOWS_BEHAVIOUR("why") { EXPECT_...; }
#define WINDOWS_BEHAVIOUR(reason)                  \
    if (env_->OnWine()) {                          \
        RecordProperty("wine_difference", reason); \
    } else

// Wide text for failure messages.
inline std::string Narrow(const std::wstring& s) {
    return platform::text::ToUtf8(s);
}
