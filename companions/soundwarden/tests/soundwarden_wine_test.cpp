// Soundwarden.exe under Wine (soundwarden_wine.sh has run it with "/Service" first): the
// registration as the manager holds it, a start, control code 128, a stop, and the removal.
#include <gtest/gtest.h>

#include "companions/tests/wine_service_test.h"

namespace {

namespace state = platform::service_state;

class SoundwardenWine : public companions::testing::WineServiceTest {
  protected:
    void SetUp() override { OpenService(L"Soundwarden"); }
};

TEST_F(SoundwardenWine, TheRegisteredServiceStartsAnswersCode128AndStops) {
    platform::ServiceConfig config;
    ASSERT_TRUE(api_.services.QueryConfig(service_, config));
    EXPECT_EQ(config.type, 0x10u);    // own process
    EXPECT_EQ(config.startType, 2u);  // automatic
    auto expected = api_.environment.GetVariable(L"SOUNDWARDEN_PATH");
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(config.binaryPath, L"\"" + *expected + L"\"");

    // Registered for automatic start, the service may already run: a Wine that ended after the
    // registration starts it again with its services.
    std::uint32_t before = 0;
    const bool started = api_.services.Start(service_);
    ASSERT_TRUE(started || (api_.services.QueryState(service_, before) &&
                            (before == state::kRunning || before == state::kStartPending)));
    ASSERT_TRUE(WaitFor(state::kRunning));
    EXPECT_TRUE(api_.services.Control(service_, 128)) << "code 128 is the service's own";
    EXPECT_FALSE(api_.services.Control(service_, 5)) << "pause is not offered";
    std::uint32_t current = 0;
    EXPECT_TRUE(api_.services.QueryState(service_, current));
    EXPECT_EQ(current, state::kRunning);
    ASSERT_TRUE(api_.services.Control(service_, platform::kServiceControlStop));
    EXPECT_TRUE(WaitFor(state::kStopped));
    EXPECT_TRUE(api_.services.Delete(service_));
}

}  // namespace
