// The service control manager: services open by name in any case, report their state, refuse
// what their state forbids, and move between stopped and running on request.
#include "panel/device/audio_service.h"
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

namespace state = platform::service_state;
using platform::Handle;

class ServicesContract : public ContractTest {
  protected:
    // The handle count is taken before the manager is opened, so TearDown can check that the test
    // closed every handle it opened, the manager included.
    void SetUp() override {
        ContractTest::SetUp();
        handlesBefore_ = env_->OpenHandles();
        manager_ = services().OpenManager();
        // If this fails, manager_ stays 0 and TearDown skips closing it.
        ASSERT_NE(manager_, 0u) << "the tests run with administrator rights";
    }
    void TearDown() override {
        if (manager_ != 0) {
            EXPECT_TRUE(services().Close(manager_));
        }
        // A count of -1 means the environment cannot report handles, so the leak check is skipped.
        if (handlesBefore_ >= 0) {
            EXPECT_EQ(env_->OpenHandles(), handlesBefore_);
        }
        ContractTest::TearDown();
    }
    platform::Services& services() { return api().services; }
    // A failed query is recorded as a test failure, but State still returns the zero it started
    // with.
    std::uint32_t State(Handle service) {
        std::uint32_t current = 0;
        EXPECT_TRUE(services().QueryState(service, current));
        return current;
    }
    // Polls for up to 10 s, as a caller of the port would.
    bool WaitFor(Handle service, std::uint32_t wanted) {
        // 100 polls 100 ms apart give the 10 s limit, and the first check is made at once.
        for (int poll = 0; poll < 100; ++poll) {
            if (State(service) == wanted) return true;
            api().system.Sleep(100);
        }
        return false;
    }

    long handlesBefore_ = -1;
    Handle manager_ = 0;
};

TEST_F(ServicesContract, OnlyInstalledServicesOpenAndTheirNamesIgnoreCase) {
    EXPECT_EQ(services().Open(manager_, L"NoSuchService7f3a"), 0u);
    for (const wchar_t* name : {L"EventLog", L"eventlog", L"EVENTLOG"}) {
        Handle service = services().Open(manager_, name);
        ASSERT_NE(service, 0u) << Narrow(name);
        EXPECT_TRUE(services().Close(service));
    }
}

TEST_F(ServicesContract, ARunningServiceRefusesASecondStart) {
    Handle eventLog = services().Open(manager_, L"EventLog");
    ASSERT_NE(eventLog, 0u);
    EXPECT_EQ(State(eventLog), state::kRunning);
    // A second Start on a running service is refused and leaves it running.
    EXPECT_FALSE(services().Start(eventLog));
    EXPECT_EQ(State(eventLog), state::kRunning);
    EXPECT_TRUE(services().Close(eventLog));
}

TEST_F(ServicesContract, AServiceStartsAndStopsOnRequest) {
    const std::wstring name = env_->StoppableService();
    // The environment names a service only where stopping and starting it is harmless, and an
    // empty name skips the test.
    if (name.empty()) GTEST_SKIP() << "no service may be touched on this machine";
    Handle service = services().Open(manager_, name);
    ASSERT_NE(service, 0u);
    ASSERT_EQ(State(service), state::kStopped);
    // Stopping a service that is already stopped is refused.
    EXPECT_FALSE(services().Control(service, platform::kServiceControlStop));

    ASSERT_TRUE(services().Start(service));
    // Start may return before the service runs, so the state is polled. Once the service is
    // running, another Start is refused.
    EXPECT_TRUE(WaitFor(service, state::kRunning));
    EXPECT_FALSE(services().Start(service));

    ASSERT_TRUE(services().Control(service, platform::kServiceControlStop));
    EXPECT_TRUE(WaitFor(service, state::kStopped));
    EXPECT_TRUE(services().Close(service));
}

// Registration changes the machine's service database: only where nothing real is touched.
TEST_F(ServicesContract, AServiceIsCreatedReconfiguredAndDeleted) {
    if (!env_->IsSimulation() && !env_->OnWine())
        GTEST_SKIP() << "would change this machine's services";
    const std::wstring name = L"AudioContract7f3a";
    platform::ServiceConfig config;
    config.type = platform::service_type::kOwnProcess;
    config.startType = platform::service_start::kDemand;
    config.binaryPath = L"\"C:\\Program Files\\Contract\\contract.exe\"";
    config.displayName = L"Audio contract service";

    Handle service = 0;
    ASSERT_EQ(services().Create(manager_, name, config, service), platform::err::kSuccess);
    ASSERT_NE(service, 0u);
    Handle again = 0;
    // A duplicate Create reports kServiceExists and leaves the output handle at 0.
    EXPECT_EQ(services().Create(manager_, name, config, again),
              platform::service_err::kServiceExists);
    EXPECT_EQ(again, 0u);

    platform::ServiceConfig read;
    ASSERT_TRUE(services().QueryConfig(service, read));
    // The configuration read back must equal the one written, quoted binary path included.
    EXPECT_EQ(read, config);
    EXPECT_EQ(State(service), state::kStopped);

    config.startType = platform::service_start::kAuto;
    config.binaryPath = L"\"C:\\Other\\contract.exe\"";
    ASSERT_TRUE(services().ChangeConfig(service, config));
    ASSERT_TRUE(services().QueryConfig(service, read));
    EXPECT_EQ(read, config);

    ASSERT_TRUE(services().Delete(service));
    // After Delete the handle still closes normally, a second Delete fails, and the name no longer
    // opens.
    EXPECT_FALSE(services().Delete(service));
    EXPECT_TRUE(services().Close(service));
    EXPECT_EQ(services().Open(manager_, name), 0u);
}

TEST_F(ServicesContract, WithoutAnAudioServiceTheRestartStartsNothing) {
    if (!env_->IsSimulation() && !env_->OnWine())
        GTEST_SKIP() << "would restart this machine's audio service";
    // With no audio service to start, the restart must report kStartFailed rather than succeed.
    EXPECT_EQ(panel::device::RestartAudioService(services(), api().system),
              panel::device::restart::kStartFailed);
}

}  // namespace
}  // namespace contract
