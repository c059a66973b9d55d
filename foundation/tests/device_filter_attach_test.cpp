/*
 * Table-driven tests of AttachFilterToMatchingDevices and DetachFilterFromMatchingDevices on the
 * FilterDevicesTest fixture. Each Case adds one device with a first hardware ID, lower filters and
 * presence. After one pass, the test compares every device's lower filters and the order of
 * restarted devices with the table, along with the summary's counters.
 */
#include <gtest/gtest.h>

#include "foundation/device_filter_attach.h"
#include "foundation/tests/filter_devices_fixture.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::RegValue;

// A device of a table: its first hardware ID, its lower filters before and after the pass,
// whether it is plugged in, and whether the pass restarts it.
struct Case {
    const char* what;
    std::wstring firstId;
    // std::nullopt means the device has no lower-filters value at all.
    std::optional<RegValue> before;
    // An absent device is never restarted; detaching still edits its filters, while attaching
    // leaves them alone.
    bool present;
    std::optional<RegValue> after;
    bool restarted;
};

class DeviceFilterAttachTest : public FilterDevicesTest {
  protected:
    // Node numbers come back in case order, so ExpectOutcome can pair them by index.
    std::vector<std::uint32_t> AddAll(const std::vector<Case>& cases) {
        std::vector<std::uint32_t> nodes;
        for (const Case& c : cases)
            nodes.push_back(Add(c.firstId, c.before, c.present));
        return nodes;
    }
    void ExpectOutcome(const std::vector<Case>& cases, const std::vector<std::uint32_t>& nodes) {
        std::vector<std::uint32_t> restarted;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(FiltersOf(nodes[i]), cases[i].after) << cases[i].what;
            if (cases[i].restarted) restarted.push_back(nodes[i]);
        }
        // The restarted devices are compared as a sequence, in the order the cases were added.
        EXPECT_EQ(machine_.deviceTree().Restarted(), restarted);
    }
    // Passes the driver name "Xfilt" with the fixture's class and reference.
    AttachSummary Attach() {
        return AttachFilterToMatchingDevices(machine_.deviceList(), kHidClass, kReference, manager_,
                                             L"Xfilt");
    }
};

RegValue List(std::vector<std::wstring> names) {
    return FilterList(std::move(names));
}

TEST_F(DeviceFilterAttachTest, TheDriverGoesFirstOnceAndOnlyChangedDevicesRestart) {
    const std::wstring id = L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03";
    // Device IDs and filter names are matched without regard to case: the lowercase ID is
    // accepted, and "XFILT" counts as already first and keeps its spelling. A lower entry moves to
    // the front as "Xfilt", with the other filters kept in order.
    const std::vector<Case> cases = {
        {"no filters yet", id, std::nullopt, true, List({L"Xfilt"}), true},
        {"another filter is kept behind", L"usb\\vid_d47a&pid_7a02&rev_0100&mi_03",
         List({L"ksthunk"}), true, List({L"Xfilt", L"ksthunk"}), true},
        {"already first", id, List({L"Xfilt", L"ksthunk"}), true, List({L"Xfilt", L"ksthunk"}),
         false},
        {"already first in other case", id, List({L"XFILT"}), true, List({L"XFILT"}), false},
        {"further down moves to the front", id, List({L"ksthunk", L"xfilt", L"other"}), true,
         List({L"Xfilt", L"ksthunk", L"other"}), true},
        {"not plugged in", id, List({L"ksthunk"}), false, List({L"ksthunk"}), false},
        {"right length, refused by the group", L"USB\\VID_1234&PID_7A01&REV_0100&MI_03",
         List({L"ksthunk"}), true, List({L"ksthunk"}), false},
        {"accepted by the group, other length", L"USB\\VID_D47A&PID_7A01", std::nullopt, true,
         std::nullopt, false},
    };
    const std::vector<std::uint32_t> nodes = AddAll(cases);

    AttachSummary summary = Attach();
    EXPECT_TRUE(summary.listed);
    // Five devices are present and accepted with the right ID length; of these, only three change
    // and count as attached.
    EXPECT_EQ(summary.matching, 5);
    EXPECT_EQ(summary.attached, 3);
    EXPECT_EQ(summary.failed, 0);
    ExpectOutcome(cases, nodes);
}

TEST_F(DeviceFilterAttachTest, ASecondRunWritesAndRestartsNothing) {
    const auto node = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", List({L"ksthunk"}));
    EXPECT_EQ(Attach().attached, 1);
    // The count of device state changes before the second pass, which must not grow.
    const auto changes = machine_.deviceTree().stateChanges().size();
    AttachSummary again = Attach();
    EXPECT_EQ(again.matching, 1);
    EXPECT_EQ(again.attached, 0);
    EXPECT_EQ(FiltersOf(node), List({L"Xfilt", L"ksthunk"}));
    EXPECT_EQ(machine_.deviceTree().stateChanges().size(), changes);
}

TEST_F(DeviceFilterAttachTest, WithoutADeviceListNothingIsTouched) {
    const auto node = Add(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03", std::nullopt);
    // Makes the device listing fail, so no device is looked at.
    machine_.deviceList().FailNextGetClassDevs(platform::err::kNotEnoughMemory);
    AttachSummary summary = Attach();
    EXPECT_FALSE(summary.listed);
    EXPECT_EQ(summary.matching, 0);
    EXPECT_FALSE(FiltersOf(node).has_value());
}

TEST_F(DeviceFilterAttachTest, DetachingTakesOutOnlyTheDriversEntries) {
    const std::wstring id = L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03";
    const std::vector<Case> cases = {
        {"alone", id, List({L"Xfilt"}), true, std::nullopt, true},
        {"first of two", id, List({L"xfilt", L"ksthunk"}), true, List({L"ksthunk"}), true},
        {"behind another driver", id, List({L"ksthunk", L"Xfilt"}), true, List({L"ksthunk"}), true},
        {"not plugged in", id, List({L"Xfilt", L"other"}), false, List({L"other"}), false},
        {"without the driver", id, List({L"ksthunk"}), true, List({L"ksthunk"}), false},
        {"no filters", id, std::nullopt, true, std::nullopt, false},
        {"refused by the group", L"USB\\VID_1234&PID_7A01&REV_0100&MI_03", List({L"Xfilt"}), true,
         List({L"Xfilt"}), false},
    };
    const std::vector<std::uint32_t> nodes = AddAll(cases);
    DetachSummary summary = DetachFilterFromMatchingDevices(machine_.deviceList(), kHidClass,
                                                            kReference, manager_, L"Xfilt");
    EXPECT_TRUE(summary.listed);
    // Four devices lose the driver, the absent one included, but only the three present ones
    // restart; removing the only entry drops the whole value.
    EXPECT_EQ(summary.detached, 4);
    EXPECT_EQ(summary.restarted, 3);
    ExpectOutcome(cases, nodes);
}

}  // namespace
}  // namespace foundation
