// The companion service on the simulated machine: its registration by "/Service", and its
// attach decisions while the service control manager runs it.
#include <gtest/gtest.h>

#include "companions/soundwarden/soundwarden.h"
#include "foundation/tests/token_helpers.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_service_host.h"

namespace companions::soundwarden {
namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
using platform::ServiceEvent;
using platform::sim::SimDeviceNode;

// The simulated environment reports this as the module path, so the expected binaryPath is this
// string in quotes.
const std::wstring kProgram = L"C:\\Windows\\System32\\Soundwarden.exe";
// The tests show which IDs this pattern matches: PID_7A01 to PID_7A04 with this VID, REV and MI
// match in any letter case. Another VID does not match, and neither does an ID without REV and MI.
const std::wstring kPattern = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
// Written and read through the 32-bit registry view (Force32), where the 32-bit installer
// publishes it.
const std::wstring kGroupKey = L"SOFTWARE\\Vyre USB DeviceId Group";

// Each test gets a fresh simulated 64-bit machine. TearDown fails the test if any handle on that
// machine is still open, which checks the cleanup of every path the program takes.
class SoundwardenTest : public ::testing::Test {
  protected:
    // The default is an empty command line, under which the program serves; RunWith replaces it.
    void SetUp() override { machine_.environment().SetProgram(kProgram, L""); }
    void TearDown() override { EXPECT_EQ(machine_.OpenHandles(), 0u); }

    // The group as the 32-bit installer publishes it.
    void PublishGroup() {
        auto& registry = machine_.registry();
        ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine, kGroupKey, RegView::Force32), 0u);
        // The value named "1" holds the pattern, a comma, and the token that token_helpers derives
        // from that pattern.
        ASSERT_EQ(registry.SetValue(
                      RegRoot::LocalMachine, kGroupKey, RegView::Force32, L"1",
                      RegValue::String(kPattern + L"," + foundation::testing::Token(kPattern))),
                  0u);
    }
    std::uint32_t Plug(const std::wstring& firstId, std::vector<std::wstring> filters = {}) {
        // Adds a present HID device whose first hardware ID is firstId. count_ gives each device
        // its own instance path: USB\N\0, USB\N\1 and so on.
        SimDeviceNode node{L"USB\\N\\" + std::to_wstring(count_++),
                           platform::devclass::kHidClass,
                           {firstId},
                           {},
                           true};
        if (!filters.empty()) node.lowerFilters = RegValue::MultiString(filters);
        return machine_.deviceTree().Add(std::move(node));
    }
    std::vector<std::wstring> FiltersOf(std::uint32_t devInst) {
        // Find is dereferenced without a check, so devInst must come from Plug; a device with no
        // value reads as an empty list.
        auto& value = machine_.deviceTree().Find(devInst)->lowerFilters;
        return value ? value->AsMultiString() : std::vector<std::wstring>{};
    }
    int RunWith(std::wstring arguments) {
        machine_.environment().SetProgram(kProgram, arguments);
        // Runs the program in this process against the fixture's host, which keeps its queued
        // events and reported states for the assertions.
        return RunSoundwarden(api_, host_);
    }
    platform::ServiceConfig RegisteredConfig() {
        platform::ServiceConfig config;
        auto* service = machine_.services().Find(L"Soundwarden");
        // When the service is absent, an empty default config is returned, so the field checks
        // fail instead of dereferencing null.
        if (service) config = service->config;
        return config;
    }

    // {true, false} means a 64-bit OS and a process that is not 32-bit, as the designated fields
    // in the restart test name them.
    platform::sim::SimMachine machine_{{true, false}};  // the 64-bit service on 64-bit Windows
    platform::Platform api_ = machine_.platform();
    platform::sim::SimServiceHost host_;
    int count_ = 0;
};

TEST_F(SoundwardenTest, SlashServiceRegistersAnAutomaticOwnProcessServiceWithItsPathQuoted) {
    EXPECT_EQ(RunWith(L"/Service"), register_result::kRegistered);
    ASSERT_NE(machine_.services().Find(L"Soundwarden"), nullptr);
    platform::ServiceConfig config = RegisteredConfig();
    EXPECT_EQ(config.type, 0x10u);       // SERVICE_WIN32_OWN_PROCESS
    EXPECT_EQ(config.startType, 2u);     // SERVICE_AUTO_START
    EXPECT_EQ(config.errorControl, 1u);  // SERVICE_ERROR_NORMAL
    EXPECT_EQ(config.binaryPath, L"\"C:\\Windows\\System32\\Soundwarden.exe\"");
    EXPECT_EQ(host_.reportedStates().size(), 0u) << "registration does not run the service";
}

TEST_F(SoundwardenTest, ARegistrationOverAnOldOneUpdatesIt) {
    // An earlier registration under the upper-case name, demand-started, with an unquoted old
    // path.
    platform::sim::SimService old;
    old.config.startType = platform::service_start::kDemand;
    old.config.binaryPath = L"C:\\Old\\Soundwarden.exe";
    machine_.services().Install(L"SOUNDWARDEN", old);
    EXPECT_EQ(RunWith(L"/service"), register_result::kRegistered);
    // Still only one service: the existing entry was reconfigured and no second one was created.
    EXPECT_EQ(machine_.services().Names().size(), 1u);
    EXPECT_EQ(RegisteredConfig().startType, 2u);
    EXPECT_EQ(RegisteredConfig().binaryPath, L"\"C:\\Windows\\System32\\Soundwarden.exe\"");
}

TEST_F(SoundwardenTest, WithoutAdministratorRightsNothingIsRegistered) {
    // Unelevated, OpenManager fails, so RegisterService returns before Create is called.
    machine_.services().SetElevated(false);
    EXPECT_EQ(RunWith(L"/Service"), register_result::kNoManager);
    EXPECT_EQ(machine_.services().Find(L"Soundwarden"), nullptr);
}

TEST_F(SoundwardenTest, TheRunningServiceAttachesAtStartOnArrivalAndOnCode128Only) {
    PublishGroup();
    // Matched by the group with ksthunk already present, so the start pass puts Xfilt in front of
    // ksthunk.
    const auto atStart = Plug(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", {L"ksthunk"});
    // Another VID: never matched, so its filters stay as they are.
    const auto refused = Plug(L"USB\\VID_1234&PID_7A01&REV_0100&MI_03", {L"ksthunk"});
    // Without REV and MI the ID is not matched, and no filter value is created.
    const auto shortId = Plug(L"USB\\VID_D47A&PID_7A01");
    std::uint32_t onRescan = 0, onArrival = 0, onOtherCode = 0;
    // Each callback runs as its event is taken, before the service acts on that event. So the
    // device plugged with code 129 sees no pass until the code-128 one.
    host_.Queue({ServiceEvent::kControl, 129},
                [&] { onOtherCode = Plug(L"USB\\VID_D47A&PID_7A02&REV_0100&MI_03"); });
    host_.Queue({ServiceEvent::kControl, 128}, [&] {
        EXPECT_TRUE(FiltersOf(onOtherCode).empty()) << "code 129 attaches nothing";
        // A lower-case ID with Xfilt in the middle of its list: matching ignores case, and Xfilt
        // moves to the front with a and b kept in order.
        onRescan = Plug(L"usb\\vid_d47a&pid_7a03&rev_0100&mi_03", {L"a", L"Xfilt", L"b"});
    });
    host_.Queue({ServiceEvent::kDeviceArrival, 0},
                [&] { onArrival = Plug(L"USB\\VID_D47A&PID_7A04&REV_0100&MI_03"); });
    host_.Queue({ServiceEvent::kStop, 0});

    // With no argument the program serves until the queued stop and exits 0.
    EXPECT_EQ(RunWith(L""), 0);
    EXPECT_EQ(host_.name(), L"Soundwarden");
    // Four events were taken: 129, 128, the arrival, and the stop.
    EXPECT_EQ(host_.eventsTaken(), 4u);
    EXPECT_EQ(FiltersOf(atStart), (std::vector<std::wstring>{L"Xfilt", L"ksthunk"}));
    EXPECT_EQ(FiltersOf(onOtherCode), std::vector<std::wstring>{L"Xfilt"}) << "by the next scan";
    EXPECT_EQ(FiltersOf(onRescan), (std::vector<std::wstring>{L"Xfilt", L"a", L"b"}));
    EXPECT_EQ(FiltersOf(onArrival), std::vector<std::wstring>{L"Xfilt"});
    EXPECT_EQ(FiltersOf(refused), std::vector<std::wstring>{L"ksthunk"});
    EXPECT_TRUE(FiltersOf(shortId).empty());
    // Each device restarted once, when its list was written; never one the group refuses.
    EXPECT_EQ(machine_.deviceTree().Restarted(),
              (std::vector<std::uint32_t>{atStart, onOtherCode, onRescan, onArrival}));
    EXPECT_EQ(host_.reportedStates(),
              (std::vector<std::uint32_t>{platform::service_state::kRunning,
                                          platform::service_state::kStopPending,
                                          platform::service_state::kStopped}));
}

TEST_F(SoundwardenTest, WithoutAPublishedGroupNoDeviceIsTouched) {
    const auto device = Plug(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03");
    // A rescan also finds no group, so neither pass touches a device.
    host_.Queue({ServiceEvent::kControl, 128});
    EXPECT_EQ(RunWith(L""), 0);
    EXPECT_TRUE(FiltersOf(device).empty());
    // No device state changed either, so no restart was attempted.
    EXPECT_TRUE(machine_.deviceTree().stateChanges().empty());
    // TraceFailure's line starts with "*****", which is what this search relies on.
    EXPECT_NE(
        machine_.system().DebugText().find(L"***** Soundwarden: no published device-ID group"),
        std::wstring::npos);
}

// "/Restart" for a 32-bit caller on 64-bit Windows: every present matching device is disabled
// and enabled once, no lower filter changes, and the exit code tells whether all were restarted.
TEST_F(SoundwardenTest, SlashRestartRestartsThePresentMatchingDevicesAndAnswers) {
    struct Case {
        const char* what;
        bool published;
        bool refuses;  // the second matching device refuses to be disabled
        std::uint32_t exitCode;
    };
    // The three cases give the three answers: every restart succeeds, one device refuses, or no
    // group is published.
    for (const Case& c : {Case{"all restarted", true, false, foundation::restart_exit::kRestarted},
                          Case{"one refused", true, true, foundation::restart_exit::kNotRestarted},
                          Case{"no group", false, false, foundation::restart_exit::kNoGroup}}) {
        SCOPED_TRACE(c.what);
        // A fresh machine for each case, so registry entries and devices do not carry over; host_
        // is shared but never runs the service here.
        platform::sim::SimMachine machine({.os64 = true, .process32 = false});
        platform::Platform api = machine.platform();
        if (c.published) {
            ASSERT_EQ(
                machine.registry().CreateKey(RegRoot::LocalMachine, kGroupKey, RegView::Force32),
                0u);
            ASSERT_EQ(machine.registry().SetValue(
                          RegRoot::LocalMachine, kGroupKey, RegView::Force32, L"1",
                          RegValue::String(kPattern + L"," + foundation::testing::Token(kPattern))),
                      0u);
        }
        // present is set per device so an unplugged one can be added; each instance path is built
        // from the ID.
        auto add = [&](const std::wstring& id, bool present, std::vector<std::wstring> filters) {
            SimDeviceNode node{L"USB\\N\\" + id, platform::devclass::kHidClass, {id}, {}, present};
            if (!filters.empty()) node.lowerFilters = RegValue::MultiString(filters);
            return machine.deviceTree().Add(std::move(node));
        };
        // Already has Xfilt: it is restarted, yet its filter list must stay exactly as it is.
        const auto first = add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", true, {L"Xfilt"});
        // Has no filters: restarting it must not create a lower-filter value.
        const auto second = add(L"USB\\VID_D47A&PID_7A02&REV_0100&MI_03", true, {});
        add(L"USB\\VID_D47A&PID_7A03&REV_0100&MI_03", false, {L"Xfilt"});  // unplugged
        add(L"USB\\VID_1234&PID_7A01&REV_0100&MI_03", true, {L"Xfilt"});   // refused by the group
        add(L"USB\\VID_D47A&PID_7A01", true, {});                          // other length
        // kAccessDenied on a property change makes disabling second fail, so only 1 of the 2
        // devices is restarted.
        if (c.refuses)
            machine.deviceTree().Find(second)->propertyChangeError = platform::err::kAccessDenied;
        machine.environment().SetProgram(kProgram, L"/restart");

        EXPECT_EQ(static_cast<std::uint32_t>(RunSoundwarden(api, host_)), c.exitCode);
        std::vector<std::uint32_t> restarted;
        // The expected order, first and then second, is the order in which the devices were added.
        if (c.published) restarted.push_back(first);
        if (c.published && !c.refuses) restarted.push_back(second);
        EXPECT_EQ(machine.deviceTree().Restarted(), restarted);
        EXPECT_EQ(machine.deviceTree().Find(first)->lowerFilters,
                  RegValue::MultiString({L"Xfilt"}));
        EXPECT_FALSE(machine.deviceTree().Find(second)->lowerFilters.has_value());
        EXPECT_EQ(host_.reportedStates().size(), 0u) << "not run as the service";
        const std::wstring trace = machine.system().DebugText();
        EXPECT_NE(trace.find(L"==> Soundwarden::RestartDevices\n"), std::wstring::npos);
        EXPECT_NE(trace.find(L"##### Soundwarden restart answer = " + std::to_wstring(c.exitCode) +
                             L"\n"),
                  std::wstring::npos);
        // Checked in each case because TearDown only sees the fixture's machine, not this local
        // one.
        EXPECT_EQ(machine.OpenHandles(), 0u);
    }
}

TEST_F(SoundwardenTest, StartedByAUserTheProgramServesNothing) {
    PublishGroup();
    const auto device = Plug(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03");
    host_.SetNotStartedByManager(1063);  // ERROR_FAILED_SERVICE_CONTROLLER_CONNECT
    // With error 1063 from the host, RunSoundwarden returns 1 without any pass, so the device gets
    // no filter.
    EXPECT_EQ(RunWith(L""), 1);
    EXPECT_TRUE(FiltersOf(device).empty());
}

}  // namespace
}  // namespace companions::soundwarden
