#include "panel/device/hid_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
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
    // Other IDs are searched for; when none has them, the interface found stays remembered.
    EXPECT_FALSE(Open(0x7A02));
    EXPECT_EQ(Enumerations(), searched + 1);
    ASSERT_EQ(Write(0x100, 6), 0);
    EXPECT_EQ(Enumerations(), searched + 1);
    // When another interface has them, it is remembered instead, and the kept handle of the
    // first one is not handed out for it.
    platform::sim::VirtualChip& other = device().AddChip({kVendor, 0x7A02});
    chip().SetCapsFail(false);
    HidHandle second = Open(0x7A02);
    ASSERT_TRUE(second);
    second.reset();
    HidHandle a = Open(0x7A02);
    HidHandle b = Open(0x7A02);
    for (const HidHandle* h : {&a, &b}) {
        ASSERT_EQ(HidWriteRegister(cache_, h->get(), 0x100, 0x42), 0);
        EXPECT_EQ(other.Register(0x100), 0x42);
        EXPECT_EQ(chip().Register(0x100), 6);
        ASSERT_EQ(HidWriteRegister(cache_, h->get(), 0x100, 0), 0);
    }
    a.reset();
    b.reset();
    // The handles the writes took in turn stay open until the cache forgets.
    EXPECT_EQ(machine_.OpenHandles(), 2u);
    cache_.Forget();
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
    cache_.Forget();
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(HidCacheTest, APathThatNoLongerOpensIsSearchedForInTheSameCall) {
    HidHandle held = Open();  // in use: no handle is kept for the next write
    platform::sim::VirtualChip& second = device().AddChip({});
    ChipInterface().opens = false;
    EXPECT_EQ(Write(0x100, 7), 0);  // the first interface with the IDs that opens
    EXPECT_EQ(second.Register(0x100), 7);
    EXPECT_EQ(chip().Register(0x100), 0);
    held.reset();
    // Unplugged before any device change is heard: the kept handle is dead, the first report
    // on it fails and the cache forgets; then nothing is found.
    device().Unplug();
    EXPECT_EQ(Write(0x100, 8), 2);
    EXPECT_FALSE(cache_.Remembers());
    EXPECT_FALSE(Open());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(HidCacheTest, HandlesGivenBackServeTheNextWritesAndNestedOnesOpenTheirOwn) {
    HidHandle outer = Open();
    HidHandle inner = Open();  // a write inside a write (the band write's EQ-bypass write)
    ASSERT_TRUE(outer && inner);
    EXPECT_NE(outer.get().handle, inner.get().handle);
    const platform::Handle first = outer.get().handle;
    const platform::Handle second = inner.get().handle;
    inner.reset();
    outer.reset();
    EXPECT_EQ(machine_.OpenHandles(), 2u);  // both kept
    HidHandle again = Open();
    HidHandle nested = Open();
    EXPECT_EQ(std::set<platform::Handle>({again.get().handle, nested.get().handle}),
              std::set<platform::Handle>({first, second}));
    EXPECT_EQ(machine_.OpenHandles(), 2u);  // nothing new opened
    cache_.Forget();                        // handles in use stay open until given back, then close
    EXPECT_EQ(machine_.OpenHandles(), 2u);
    again.reset();
    nested.reset();
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

}  // namespace
}  // namespace panel::device::testing
