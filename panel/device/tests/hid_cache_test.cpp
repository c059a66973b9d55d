#include "panel/device/hid_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "panel/device/hid_channel.h"
#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

class HidCacheTest : public DeviceTest {
  protected:
    HidHandle Open(std::uint16_t product = kProduct) { return HidOpen(cache_, kVendor, product); }
    // One register write through a fresh handle, as a feature write makes it.
    int Write(std::uint16_t address, std::uint8_t value) {
        HidHandle handle = Open();
        if (!handle) return -1;
        return HidWriteRegister(cache_, handle.get(), address, value);
    }
    unsigned Enumerations() { return device().hid().enumerations(); }
    platform::sim::SimHidInterface& ChipInterface() {
        for (auto& item : device().hid().interfaces())
            if (item.path == device().HidPath()) return item;
        throw std::logic_error("no chip interface");
    }

    HidCache cache_{api_.hid};
};

TEST_F(HidCacheTest, TheInterfaceFoundIsOpenedAgainWithoutSearchAndItsLengthsAreKept) {
    ASSERT_EQ(Write(0x100, 1), 0);
    const unsigned searched = Enumerations();
    chip().SetCapsFail(true);  // the lengths can no longer be asked for
    for (std::uint8_t v = 2; v < 6; ++v)
        ASSERT_EQ(Write(0x100, v), 0);
    EXPECT_EQ(chip().Register(0x100), 5);
    EXPECT_EQ(Enumerations(), searched);
    // Other IDs are searched for, and the interface found stays remembered.
    EXPECT_FALSE(Open(0x7A02));
    EXPECT_EQ(Enumerations(), searched + 1);
    ASSERT_EQ(Write(0x100, 6), 0);
    EXPECT_EQ(Enumerations(), searched + 1);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(HidCacheTest, EachReasonToForgetMakesTheNextOpenSearchAgain) {
    struct Case {
        const char* name;
        std::function<void()> event;
    };
    const Case cases[] = {
        {"a device change", [this] { cache_.Forget(); }},
        {"a failed report",
         [this] {
             chip().FailReport(1);
             EXPECT_EQ(Write(0x100, 9), 2);
         }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Write(0x100, 1), 0) << c.name;
        c.event();
        const unsigned before = Enumerations();
        ASSERT_EQ(Write(0x100, 3), 0) << c.name;
        EXPECT_EQ(Enumerations(), before + 1) << c.name;
        EXPECT_EQ(chip().Register(0x100), 3) << c.name;
    }
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(HidCacheTest, APathThatNoLongerOpensIsSearchedForInTheSameCall) {
    ASSERT_EQ(Write(0x100, 1), 0);
    platform::sim::VirtualChip& second = device().AddChip({});
    ChipInterface().opens = false;
    EXPECT_EQ(Write(0x100, 7), 0);  // the first interface with the IDs that opens
    EXPECT_EQ(second.Register(0x100), 7);
    device().Unplug();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(cache_.Remembers());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

}  // namespace
}  // namespace panel::device::testing
