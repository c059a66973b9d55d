/*
 * Exercises the lower-filter routines against a simulated machine: removing a named filter from
 * matching devices, restarting matching devices, the combined detach, a single-device restart and
 * the matching-device walk that the others build on. The fixture supplies the simulated device
 * list, the ID group manager, the reference ID and helpers that add nodes and read back their
 * filters; the two wrappers here only bind those to the calls under test. Each test calls a
 * routine and then reads the outcome from the simulated device tree, either the stored
 * LowerFilters value or the recorded state changes.
 */
#include <gtest/gtest.h>

#include "foundation/device_filters.h"
#include "foundation/tests/filter_devices_fixture.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::RegValue;
using platform::sim::SimStateChange;

// State-change codes the simulated device tree records: disable and enable, each with the
// configuration-specific scope. They are compared field by field against the recorded entries
// below.
constexpr std::uint32_t kDisable = 2, kEnable = 1, kConfigSpecific = 2;

class DeviceFiltersTest : public FilterDevicesTest {
  protected:
    static RegValue Filters(std::vector<std::wstring> names) {
        return FilterList(std::move(names));
    }
    // Returns 0 when the device list was obtained and 1 when it was not, as the failure test below
    // expects. The default name is the filter that every case here installs.
    int Remove(const std::wstring& name = L"Xfilt") {
        return RemoveLowerFilter(machine_.deviceList(), kHidClass, kReference, manager_, name);
    }
    int Restart() {
        return RestartMatchingDevices(machine_.deviceList(), kHidClass, kReference, manager_);
    }
};

// A device loses its filters only when its first hardware ID is accepted by the group at the
// reference length, its value is a multi-string list, and that list's first entry equals the name
// regardless of case. Presence is not required. When a device qualifies the whole value goes, so
// the first case's trailing ksthunk is gone as well.
TEST_F(DeviceFiltersTest, OnlyListsBeginningWithTheDriverOfMatchingDevicesLoseTheirFilters) {
    struct Case {
        const char* what;
        std::wstring firstId;
        std::optional<RegValue> filters;
        bool present;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"first entry, present", L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03",
         Filters({L"Xfilt", L"ksthunk"}), true, true},
        {"first entry in other case, not plugged in", L"usb\\vid_d47a&pid_7a02&rev_0100&mi_03",
         Filters({L"XFILT"}), false, true},
        {"later in the list", L"USB\\VID_D47A&PID_7A03&REV_0100&MI_03",
         Filters({L"ksthunk", L"Xfilt"}), true, false},
        {"a longer name", L"USB\\VID_D47A&PID_7A04&REV_0100&MI_03", Filters({L"Xfilt2"}), true,
         false},
        {"right length, refused by the group", L"USB\\VID_1234&PID_7A01&REV_0100&MI_03",
         Filters({L"Xfilt"}), true, false},
        {"accepted by the group, other length", L"USB\\VID_D47A&PID_7A01", Filters({L"Xfilt"}),
         true, false},
        {"a string, not a list", L"USB\\VID_D47A&PID_7A05&REV_0100&MI_03",
         RegValue::String(L"Xfilt"), true, false},
    };
    // All devices are added before the single removal, so one walk has to handle every case at
    // once, in insertion order.
    std::vector<std::uint32_t> nodes;
    for (const Case& c : cases)
        nodes.push_back(Add(c.firstId, c.filters, c.present));
    EXPECT_EQ(Remove(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].removed)
            EXPECT_FALSE(FiltersOf(nodes[i]).has_value()) << cases[i].what;
        else
            EXPECT_EQ(FiltersOf(nodes[i]), cases[i].filters) << cases[i].what;
    }
    // Removal only rewrites registry values, so any recorded state change would mean it had also
    // restarted devices.
    EXPECT_TRUE(machine_.deviceTree().stateChanges().empty()) << "removal restarts nothing";
}

TEST_F(DeviceFiltersTest, WithoutADeviceListNothingIsRemovedOrRestarted) {
    const auto node = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", Filters({L"Xfilt"}));
    // FailNextGetClassDevs fails only the next list request, so it is armed again before each
    // call.
    machine_.deviceList().FailNextGetClassDevs(platform::err::kNotEnoughMemory);
    EXPECT_EQ(Remove(), 1);
    EXPECT_TRUE(FiltersOf(node).has_value());
    machine_.deviceList().FailNextGetClassDevs(platform::err::kNotEnoughMemory);
    EXPECT_EQ(Restart(), 1);
    // The detach restarts only after a removal that had its list.
    machine_.deviceList().FailNextGetClassDevs(platform::err::kNotEnoughMemory);
    // Here the detach's own removal takes the failure. Had the detach gone on to restart, its
    // fresh list request would succeed and record state changes, so the empty record shows that it
    // stopped.
    DetachFilterAndRestart(machine_.deviceList(), kHidClass, kReference, manager_, L"Xfilt");
    EXPECT_TRUE(FiltersOf(node).has_value());
    EXPECT_TRUE(machine_.deviceTree().stateChanges().empty());
}

TEST_F(DeviceFiltersTest, OnlyPresentMatchingDevicesAreDisabledAndEnabledAgain) {
    const auto first = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", std::nullopt);
    Add(L"USB\\VID_D47A&PID_7A02&REV_0100&MI_03", std::nullopt, false);  // not plugged in
    Add(L"USB\\VID_1234&PID_7A01&REV_0100&MI_03", std::nullopt);         // other device
    Add(L"USB\\VID_D47A&PID_7A01", std::nullopt);                        // other length
    const auto second = Add(L"USB\\VID_D47A&PID_7A09&REV_0100&MI_03", std::nullopt);
    // Devices that are not plugged in, refused by the group or of another length are skipped. Each
    // present match is disabled and then enabled before the walk moves on, which gives the
    // interleaved order below.
    EXPECT_EQ(Restart(), 0);
    const std::vector<SimStateChange> expected = {{first, kDisable, kConfigSpecific, 0},
                                                  {first, kEnable, kConfigSpecific, 0},
                                                  {second, kDisable, kConfigSpecific, 0},
                                                  {second, kEnable, kConfigSpecific, 0}};
    EXPECT_EQ(machine_.deviceTree().stateChanges(), expected);
}

TEST_F(DeviceFiltersTest, DetachRemovesThenRestarts) {
    const auto node = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", Filters({L"Xfilt"}));
    DetachFilterAndRestart(machine_.deviceList(), kHidClass, kReference, manager_, L"Xfilt");
    EXPECT_FALSE(FiltersOf(node).has_value());
    EXPECT_EQ(machine_.deviceTree().Restarted(), std::vector<std::uint32_t>{node});
}

// RestartDevice answers true only when the disable-enable pair ran and the node did not ask for a
// reboot afterwards.
TEST_F(DeviceFiltersTest, RestartDeviceAnswersWhetherNoRebootIsNeeded) {
    struct Case {
        const char* what;
        bool needsReboot;
        platform::WinError refusal;
        bool process32;  // on 64-bit Windows
        bool answer;
        std::size_t changes;
    };
    for (const Case& c :
         {Case{"restarted", false, 0, false, true, 2},
          Case{"restarted, reboot needed", true, 0, false, false, 2},
          Case{"disable refused", false, platform::err::kAccessDenied, false, false, 0},
          Case{"32-bit process on 64-bit Windows", false, 0, true, false, 0}}) {
        // Each case gets its own machine, so the state-change count starts at zero. The process
        // flag chooses between a native caller and a 32-bit caller on 64-bit Windows.
        platform::sim::SimMachine machine({.os64 = true, .process32 = c.process32});
        platform::sim::SimDeviceNode node{L"USB\\N\\1", kHidClass, {L"USB\\A"}, {}, true};
        node.needsRebootAfterChange = c.needsReboot;
        node.propertyChangeError = c.refusal;
        const auto devInst = machine.deviceTree().Add(node);
        platform::Handle list = 0;
        ASSERT_EQ(machine.deviceList().GetClassDevs(nullptr, platform::digcf::kAllClasses, list),
                  0u);
        platform::DeviceInfo device;
        ASSERT_EQ(machine.deviceList().EnumDeviceInfo(list, 0, device), 0u);
        EXPECT_EQ(RestartDevice(machine.deviceList(), list, device), c.answer) << c.what;
        // Two changes are one disable and one enable. Zero means nothing happened, either because
        // the disable was refused or because a 32-bit process does not restart the device itself.
        EXPECT_EQ(machine.deviceTree().stateChanges().size(), c.changes) << c.what;
        // The node ends enabled in every case, so a refused disable leaves the device as it was.
        EXPECT_TRUE(machine.deviceTree().Find(devInst)->enabled) << c.what;
        EXPECT_TRUE(machine.deviceList().DestroyDeviceInfoList(list));
    }
}

// The walk that other modules build on: matching devices in list order, absent ones only in
// the scope of all devices; a filter written first in the list is read back.
TEST_F(DeviceFiltersTest, TheWalkVisitsMatchingDevicesAndFiltersCanBeWritten) {
    const auto absent = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", std::nullopt, false);
    Add(L"USB\\VID_1234&PID_7A01&REV_0100&MI_03", std::nullopt);
    const auto present = Add(L"USB\\VID_D47A&PID_7A02&REV_0100&MI_03", Filters({L"ksthunk"}));
    auto& devices = machine_.deviceList();
    for (auto [scope, expected] :
         {std::pair{DeviceScope::AllDevices, std::vector<std::uint32_t>{absent, present}},
          std::pair{DeviceScope::PresentDevices, std::vector<std::uint32_t>{present}}}) {
        std::vector<std::uint32_t> seen;
        EXPECT_TRUE(ForEachMatchingDevice(
            devices, kHidClass, scope, kReference, manager_,
            [&](platform::Handle list, const platform::DeviceInfo& device) {
                seen.push_back(device.devInst);
                auto filters = ReadLowerFilters(devices, list, device);
                // The new filter goes first, so afterwards every visited device's list begins with
                // Xfilt.
                std::vector<std::wstring> updated = {L"Xfilt"};
                if (filters) updated.insert(updated.end(), filters->begin(), filters->end());
                EXPECT_EQ(WriteLowerFilters(devices, list, device, updated), 0u);
                EXPECT_EQ(ReadLowerFilters(devices, list, device), updated);
            }));
        EXPECT_EQ(seen, expected);
    }
    // The present device is visited in both scopes and gains Xfilt twice ahead of ksthunk; the
    // absent device is visited once.
    EXPECT_EQ(FiltersOf(present), Filters({L"Xfilt", L"Xfilt", L"ksthunk"}));
    // Both lists now begin with Xfilt, so the removal deletes each value whole, including the
    // absent device's.
    EXPECT_EQ(Remove(), 0);
    EXPECT_FALSE(FiltersOf(present).has_value());
    EXPECT_FALSE(FiltersOf(absent).has_value());
}

}  // namespace
}  // namespace foundation
