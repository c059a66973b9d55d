/*
 * Checks the feature writes that turn one setting into HID register reports. A write opens the
 * chip interface or uses the one held in the device state, reads back any shared register before
 * rewriting it, updates the state's records or config image, and then sends a commit report.
 * Register writes and commits are read back from the simulated chip's log. A table of cases then
 * fails every report of every write in turn. It checks the returned step code, that nothing
 * follows the failure, and that no handle leaks.
 */
#include "panel/device/feature_writes.h"

#include <functional>

#include <gmock/gmock.h>

#include "panel/device/config_image.h"
#include "panel/device/hid_channel.h"
#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

using platform::sim::RegisterWrite;
using Writes = std::vector<RegisterWrite>;

class FeatureWriteTest : public DeviceTest {
  protected:
    // With the interface held in the device state, disable writes also clear their register bits;
    // without it they only commit, as the two tests below compare.
    void KeepDeviceOpen() { state_.HidDevice = HidOpen(api_.hid, kVendor, kProduct); }
    // Register writes and commits of the writes made so far.
    Writes written() { return chip().RegisterWrites(); }
};

// A machine of its own for one run of a write: the device plugged in or not, a device state
// with synchronisation on and, when plugged, the reset image (and the interface kept open).
struct FreshMachine {
    // Unplugged machines get no reset image and no held interface, so only the early no-device
    // return runs on them.
    FreshMachine(bool plugged, bool holdDevice) {
        state.VendorId = kVendor;
        state.ProductId = kProduct;
        state.SyncOn = 1;
        if (!plugged) return;
        machine.device().Plug();
        ResetConfigImage(state.Image, state.CurrentEq);
        if (holdDevice) state.HidDevice = HidOpen(api.hid, kVendor, kProduct);
    }
    platform::sim::SimMachine machine;
    // Declared after machine so that machine is constructed before platform() is called on it,
    // since members initialise in declaration order.
    platform::Platform api = machine.platform();
    DeviceState state;
};

// Band 4's high nibble lives in the low nibble of 0x129 beside the flags. 0xABC writes 0xBC to
// 0x128, then 0x90 keeps its upper 9 and takes A, giving 0x9A. The two commits come from the
// nested bypass write and from the band write.
TEST_F(FeatureWriteTest, BandFourSharesTheFlagRegisterAndKeepsItsUpperBits) {
    chip().SetRegister(0x129, 0x90);
    state_.CurrentEq.band[4] = 0xABC;
    EXPECT_EQ(WriteBand(api_.hid, state_, 4, 1, 0), 0);
    // The EQ-bypass write (bypass on: bit 7 stays set), then the band.
    EXPECT_EQ(written(), (Writes{{0x129, 0x90}, {0x128, 0xBC}, {0x129, 0x9A}}));
    EXPECT_EQ(chip().commits(), 2u);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

// Band k uses 0x120 + 2k for the low byte and 0x121 + 2k for the high nibble, so band 1 writes
// 0x122 = 0xBC and 0x123 = 0x0A. The record's bypass flag changes even without sync.
TEST_F(FeatureWriteTest, BandOneWritesItsOwnHighNibbleRegister) {
    state_.SyncOn = 0;  // the bypass write then touches no register
    state_.CurrentEq.band[1] = 0xABC;
    EXPECT_EQ(WriteBand(api_.hid, state_, 1, 1, 1), 0);
    EXPECT_EQ(written(), (Writes{{0x122, 0xBC}, {0x123, 0x0A}}));
    EXPECT_EQ(state_.CurrentEq.bypass, 0);
}

// Without apply, neither the bypass write nor the band registers are touched; the only report is
// the commit.
TEST_F(FeatureWriteTest, BandWithoutApplyOnlyCommits) {
    EXPECT_EQ(WriteBand(api_.hid, state_, 2, 0, 1), 0);
    EXPECT_THAT(chip().Trace(), ::testing::ElementsAre("out 00 00 00 00 00"));
}

// 0x47 becomes 0x04: every bit except bit 2 is cleared.
TEST_F(FeatureWriteTest, ThreeDPathDisableKeepsOnlyBitTwo) {
    KeepDeviceOpen();
    chip().SetRegister(0x18A, 0x47);
    EXPECT_EQ(Write3DPath(api_.hid, state_, 0), 0);
    EXPECT_EQ(written(), (Writes{{0x18A, 0x04}}));
    EXPECT_EQ(chip().commits(), 1u);
}

TEST_F(FeatureWriteTest, DisablesTouchNoRegisterWhileTheDeviceIsNotHeld) {
    chip().SetRegister(0x18A, 0x47);
    chip().SetRegister(0x100, 0x04);
    EXPECT_EQ(Write3DPath(api_.hid, state_, 0), 0);
    EXPECT_EQ(WriteDspEnable(api_.hid, state_, 0), 0);
    EXPECT_TRUE(written().empty());
    // Each write still sends its commit.
    EXPECT_EQ(chip().commits(), 2u);
}

// Enabling first sets one bit: 0x100 goes from 0x81 to 0x85 (bit 2), and 0x18A from 0x80 to 0xC0
// (bit 6). It then rewrites the full record: ten EQ writes ending with 0xE4 at 0x129, or the 3D
// record with coefficients 10, 3 packed as 0xA3.
TEST_F(FeatureWriteTest, EnablesWriteTheirBitThenTheWholeRecord) {
    chip().SetRegister(0x100, 0x81);
    chip().SetRegister(0x18A, 0x80);
    state_.CurrentEq = DefaultEqRecord();
    state_.CurrentThreeD = {0, 1, 10, 3, 10, 3};
    EXPECT_EQ(WriteDspEnable(api_.hid, state_, 1), 0);
    Writes dsp = written();
    ASSERT_EQ(dsp.size(), 11u);
    EXPECT_EQ(dsp[0], (RegisterWrite{0x100, 0x85}));
    EXPECT_EQ(dsp[10], (RegisterWrite{0x129, 0xE4}));
    chip().ClearLog();
    EXPECT_EQ(Write3DPath(api_.hid, state_, 1), 0);
    EXPECT_EQ(written(), (Writes{{0x18A, 0xC0}, {0x18A, 0xC1}, {0x18B, 0xA3}, {0x18C, 0xA3}}));
}

// Bypass 0 sets bit 7 of 0x129 (0x64 to 0xE4) and stores bypass 1; 3D enable then sets bit 4
// (0xF4). With sync off the record still changes and a commit is still sent, making three commits
// in all.
TEST_F(FeatureWriteTest, EqFlagWritesFollowSyncAndUpdateTheRecord) {
    chip().SetRegister(0x129, 0x64);
    EXPECT_EQ(WriteEqBypass(api_.hid, state_, 0), 0);
    EXPECT_EQ(Write3DEnable(api_.hid, state_, 1), 0);
    EXPECT_EQ(written(), (Writes{{0x129, 0xE4}, {0x129, 0xF4}}));
    EXPECT_EQ(state_.CurrentEq.bypass, 1);
    EXPECT_EQ(state_.CurrentEq.threeD, 1);
    state_.SyncOn = 0;
    chip().ClearLog();
    EXPECT_EQ(WriteEqBypass(api_.hid, state_, 1), 0);
    EXPECT_EQ(state_.CurrentEq.bypass, 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(chip().commits(), 3u);
}

// While a profile is being saved, the preset only updates CurrentEq. Otherwise all ten registers
// are written: band 4's 0xDEF gives 0xEF, and 0x129 becomes 0x6D, which is the default upper
// nibble E with bit 7 cleared for bypass 0, plus D.
TEST_F(FeatureWriteTest, PresetIsUnpackedAndWrittenUnlessAProfileIsBeingSaved) {
    EqRecord preset = DefaultEqRecord();
    preset.band = {0x123, 0x456, 0x789, 0xABC, 0xDEF};
    preset.bypass = 0;
    ResetConfigImage(state_.Image, state_.CurrentEq);
    ASSERT_EQ(PackEqRecord(state_.Image, PresetSlot(3), preset), 0);
    state_.SavingProfile = 1;
    EXPECT_EQ(WritePreset(api_.hid, state_, 3), 0);
    EXPECT_EQ(state_.CurrentEq, preset);
    EXPECT_TRUE(written().empty());
    state_.SavingProfile = 0;
    EXPECT_EQ(WritePreset(api_.hid, state_, 3), 0);
    Writes writes = written();
    ASSERT_EQ(writes.size(), 10u);
    EXPECT_EQ(writes[8], (RegisterWrite{0x128, 0xEF}));
    EXPECT_EQ(writes[9], (RegisterWrite{0x129, 0x6D}));
}

// Bit 0 of 0x18A follows the FBM setting: 0x41 becomes 0x40, and the 3D write that follows repeats
// it. Coefficient pairs pack high nibble first, so 12, 5 gives 0xC5 and 2, 9 gives 0x29, and both
// are copied into image bytes 0xE7 and 0xE8.
TEST_F(FeatureWriteTest, FbmAndCoefficientWritesPackTheImage) {
    ResetConfigImage(state_.Image, state_.CurrentEq);
    state_.CurrentThreeD = {0, 1, 12, 5, 2, 9};
    chip().SetRegister(0x18A, 0x41);
    EXPECT_EQ(WriteFbm(api_.hid, state_, 0), 0);
    EXPECT_EQ(state_.Image[0xA1], 0x3B);
    EXPECT_EQ(WriteThreeD(api_.hid, state_, 1), 0);
    EXPECT_EQ(written(), (Writes{{0x18A, 0x40}, {0x18A, 0x40}, {0x18B, 0xC5}, {0x18C, 0x29}}));
    EXPECT_EQ(state_.Image[0xE7], 0xC5);
    EXPECT_EQ(state_.Image[0xE8], 0x29);
}

// LED off has the host drive every pin low and then commits; LED on stops the host driving the
// pins.
TEST_F(FeatureWriteTest, LedOffClearsAllPinsAndLedOnHandsThemBack) {
    EXPECT_EQ(WriteLed(api_.hid, state_, 0), 0);
    EXPECT_THAT(chip().Trace(), ::testing::ElementsAre("out 00 60 00 FF 3C", "out 00 00 00 00 00"));
    EXPECT_TRUE(chip().hostDrivesPins());
    EXPECT_EQ(WriteLed(api_.hid, state_, 1), 0);
    EXPECT_FALSE(chip().hostDrivesPins());
}

// Takes a raw handle instead of the device state and sets 0x100 to zero.
TEST_F(FeatureWriteTest, ShutdownRegisterWriteClearsTheDspControl) {
    chip().SetRegister(0x100, 0x04);
    HidHandle handle = HidOpen(api_.hid, kVendor, kProduct);
    EXPECT_EQ(WriteShutdownRegister(api_.hid, handle.get()), 0);
    EXPECT_EQ(chip().Register(0x100), 0x00);
}

// Every feature write, failing each of its reports in turn.
struct FaultCase {
    const char* name;
    std::function<int(platform::Hid&, DeviceState&)> write;
    bool holdDevice;
    // Result for a failure of report 1, 2, ... (as many entries as the write makes reports).
    std::vector<int> results;
    int noDevice;          // result when no interface opens
    unsigned commits = 1;  // commit reports of the whole write
};

// Expands runs of (code, count), so {{2, 2}, {3, 1}} gives {2, 2, 3}. There is one entry per
// report, because a register read or write takes two reports and a commit takes one.
std::vector<int> Steps(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> codes;
    for (auto [code, count] : runs)
        codes.insert(codes.end(), count, code);
    return codes;
}

std::vector<FaultCase> FaultCases() {
    using H = platform::Hid;
    using S = DeviceState;
    // In Band4 and Band0 the first five reports belong to the nested bypass write (read, write,
    // commit), and their failure still gives 0. DspEnable1 and Preset spend 20 reports on the ten
    // EQ writes.
    return {
        {"EqBypass", [](H& h, S& s) { return WriteEqBypass(h, s, 1); }, false,
         Steps({{2, 2}, {3, 2}, {4, 1}}), 1},
        {"3DEnable", [](H& h, S& s) { return Write3DEnable(h, s, 1); }, false,
         Steps({{2, 2}, {3, 2}, {4, 1}}), 1},
        {"DspEnable1", [](H& h, S& s) { return WriteDspEnable(h, s, 1); }, false,
         Steps({{2, 2}, {3, 2}, {4, 20}, {7, 1}}), 1},
        {"DspEnable0", [](H& h, S& s) { return WriteDspEnable(h, s, 0); }, true,
         Steps({{5, 2}, {6, 2}, {7, 1}}), 1},
        {"3DPath1", [](H& h, S& s) { return Write3DPath(h, s, 1); }, false,
         Steps({{2, 2}, {3, 2}, {4, 8}, {7, 1}}), 1},
        {"3DPath0", [](H& h, S& s) { return Write3DPath(h, s, 0); }, true,
         Steps({{5, 2}, {6, 2}, {7, 1}}), 1},
        {"Band4", [](H& h, S& s) { return WriteBand(h, s, 4, 1, 1); }, false,
         Steps({{0, 5}, {2, 2}, {3, 2}, {4, 2}, {5, 1}}), 1, 2},
        {"Band0", [](H& h, S& s) { return WriteBand(h, s, 0, 1, 1); }, false,
         Steps({{0, 5}, {2, 2}, {3, 2}, {5, 1}}), 1, 2},
        {"Preset", [](H& h, S& s) { return WritePreset(h, s, 2); }, false, Steps({{2, 20}, {3, 1}}),
         1},
        {"Fbm", [](H& h, S& s) { return WriteFbm(h, s, 1); }, false,
         Steps({{3, 2}, {4, 2}, {5, 1}}), 2},
        {"ThreeD", [](H& h, S& s) { return WriteThreeD(h, s, 1); }, false,
         Steps({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 1}}), 1},
        {"LedOn", [](H& h, S& s) { return WriteLed(h, s, 1); }, false, Steps({{2, 2}, {3, 1}}), 1},
        {"LedOff", [](H& h, S& s) { return WriteLed(h, s, 0); }, false, Steps({{2, 1}, {3, 1}}), 1},
    };
}

// The first run checks the table itself: the full write must make exactly as many reports as
// results has entries.
TEST_F(FeatureWriteTest, EveryFailingReportGivesItsStepSendsNoCommitAndLeaksNoHandle) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.name);
        // The whole write, to learn its report count.
        {
            FreshMachine fresh(true, c.holdDevice);
            EXPECT_EQ(c.write(fresh.api.hid, fresh.state), 0);
            EXPECT_EQ(fresh.machine.device().chip().log().size(), c.results.size());
            EXPECT_EQ(fresh.machine.device().chip().commits(), c.commits);
        }
        for (std::size_t report = 1; report <= c.results.size(); ++report) {
            SCOPED_TRACE(::testing::Message() << "failing report " << report);
            FreshMachine fresh(true, c.holdDevice);
            std::size_t held = fresh.machine.OpenHandles();
            platform::sim::VirtualChip& chip = fresh.machine.device().chip();
            chip.FailReport(static_cast<unsigned>(report));
            int result = c.write(fresh.api.hid, fresh.state);
            EXPECT_EQ(result, c.results[report - 1]);
            if (result != 0) {
                // Nothing follows the failed report: no further register step, no commit.
                EXPECT_EQ(chip.log().size(), report);
                EXPECT_FALSE(chip.log().back().ok);
            }
            // Handles held in the device state before the write are counted in held, so only
            // handles the write leaves open are caught.
            EXPECT_EQ(fresh.machine.OpenHandles(), held);
        }
        // No device: the write returns at once without any report.
        FreshMachine unplugged(false, false);
        EXPECT_EQ(c.write(unplugged.api.hid, unplugged.state), c.noDevice);
        EXPECT_TRUE(unplugged.machine.device().chip().log().empty());
        EXPECT_EQ(unplugged.machine.OpenHandles(), 0u);
    }
}

// Failing every report from the third makes the register write the failing step, 3, as in the
// DspEnable1 case.
TEST_F(FeatureWriteTest, DeviceUnpluggedMidWriteClosesTheHandleWithoutCommit) {
    chip().FailReportsFrom(3);  // gone after the read of 0x100
    EXPECT_EQ(WriteDspEnable(api_.hid, state_, 1), 3);
    EXPECT_EQ(chip().commits(), 0u);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

}  // namespace
}  // namespace panel::device::testing
