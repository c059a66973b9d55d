/*
 * Checks the HID primitives against the simulated chip. HidOpen takes the first interface with the
 * given IDs and keeps the report lengths read at open. The register, commit and pin primitives
 * build reports of those lengths. Failures come back as small codes naming the failing report, and
 * the EQ record writer leaves the commit to its caller.
 */
#include "panel/device/hid_channel.h"

#include <gmock/gmock.h>

#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

using ::testing::ElementsAre;
using Trace = std::vector<std::string>;

class HidChannelTest : public DeviceTest {
  protected:
    HidHandle Open() { return HidOpen(api_.hid, kVendor, kProduct); }
};

// The write reaches the fixture's chip and not the added one, because the first matching interface
// is taken.
TEST_F(HidChannelTest, OpenSkipsOtherDevicesAndTakesTheFirstMatchingInterface) {
    platform::sim::VirtualChip& second = device().AddChip({});
    HidHandle handle = Open();
    ASSERT_TRUE(handle);
    ASSERT_EQ(HidWriteRegister(api_.hid, handle.get(), 0x100, 0x55), 0);
    EXPECT_EQ(chip().Register(0x100), 0x55);
    EXPECT_EQ(second.Register(0x100), 0x00);
    handle.reset();
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

TEST_F(HidChannelTest, OpenFindsNothingForOtherIdsOrAnUnpluggedDevice) {
    EXPECT_FALSE(HidOpen(api_.hid, kVendor, 0x7A02));
    device().Unplug();
    EXPECT_FALSE(Open());
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

// A register write takes two reports, address then value: 0x129 goes out as 29 01 with 10 in byte
// 4, and 0xE4 as E4 01 with 20. A read sends the address and takes the value from byte 2 of the
// input report. A commit is all zeros.
TEST_F(HidChannelTest, RegisterWriteReadAndCommitReportsAreByteExact) {
    chip().SetRegister(0x18A, 0x47);
    HidHandle handle = Open();
    std::uint8_t value = 0;
    EXPECT_EQ(HidWriteRegister(api_.hid, handle.get(), 0x129, 0xE4), 0);
    EXPECT_EQ(HidReadRegister(api_.hid, handle.get(), 0x18A, value), 0);
    EXPECT_EQ(HidCommit(api_.hid, handle.get()), 0);
    EXPECT_EQ(value, 0x47);
    EXPECT_THAT(chip().Trace(),
                ElementsAre("out 00 60 29 01 10", "out 00 60 E4 01 20", "out 00 60 8A 01 10",
                            "in 00 00 47 00", "out 00 00 00 00 00"));
    // Bytes after the fifth are zero and every report has the device's length.
    for (const auto& t : chip().log()) {
        EXPECT_EQ(t.bytes.size(), 65u);
        for (std::size_t i = 5; i < t.bytes.size(); ++i)
            EXPECT_EQ(t.bytes[i], 0) << i;
    }
}

// Pins 0-7 form byte 2, lowest pin in the lowest bit, so pins 0, 2 and 7 give 0x85. Pins 8 and 9
// set the low two bits of byte 4, turning 0x3C into 0x3F. A read returns them in byte 3 as 03.
TEST_F(HidChannelTest, PinReportsCarryPinsEightAndNineInTheOperationByte) {
    HidHandle handle = Open();
    Pins pins{1, 0, 1, 0, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(HidGpioWrite(api_.hid, handle.get(), pins), 0);
    Pins back{};
    EXPECT_EQ(HidGpioRead(api_.hid, handle.get(), back), 0);
    EXPECT_EQ(back, pins);
    EXPECT_THAT(chip().Trace(),
                ElementsAre("out 00 60 85 FF 3F", "out 00 60 00 00 30", "in 00 00 85 03"));
    EXPECT_EQ(HidGpioWrite(api_.hid, handle.get(), Pins{}), 0);
    EXPECT_EQ(chip().Trace().back(), "out 00 60 00 FF 3C");
}

struct LengthCase {
    std::uint16_t output;
    std::uint16_t input;
    int write, read, commit, gpioRead, gpioWrite;
};

// Each primitive has its own refusal codes. With no lengths or an output under five bytes every
// call fails. A short input fails only the reads: 3 for the register read, and 4 or 5 for the pin
// read, which needs five input bytes.
TEST_F(HidChannelTest, ShortOrMissingReportLengthsAreRefused) {
    const LengthCase cases[] = {
        {0, 0, 1, 1, 1, 1, 1},   // caps give no lengths
        {4, 65, 1, 1, 1, 2, 2},  // output of 4 bytes: too short for any report
        {5, 65, 0, 0, 0, 0, 0},  // the shortest usable output report
        {65, 0, 0, 3, 0, 4, 0},  // no input report
        {65, 2, 0, 3, 0, 5, 0},  // input too short for the value byte
        {65, 3, 0, 0, 0, 5, 0},  // value byte present; pins need five bytes
        {65, 4, 0, 0, 0, 5, 0},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.output << "/" << c.input);
        chip().SetReportLengths(c.output, c.input);
        HidHandle handle = Open();
        ASSERT_TRUE(handle);
        std::uint8_t value = 0;
        Pins pins{};
        chip().ClearLog();
        EXPECT_EQ(HidWriteRegister(api_.hid, handle.get(), 0x100, 1), c.write);
        EXPECT_EQ(HidReadRegister(api_.hid, handle.get(), 0x100, value), c.read);
        EXPECT_EQ(HidCommit(api_.hid, handle.get()), c.commit);
        EXPECT_EQ(HidGpioRead(api_.hid, handle.get(), pins), c.gpioRead);
        EXPECT_EQ(HidGpioWrite(api_.hid, handle.get(), pins), c.gpioWrite);
    }
    // When lengths cannot be read at open, even a commit fails with 1.
    chip().SetReportLengths(65, 65);
    chip().SetCapsFail(true);
    HidHandle handle = Open();
    EXPECT_EQ(HidCommit(api_.hid, handle.get()), 1);
}

// Lengths are fixed when the interface opens, so a later caps failure changes nothing. A handle
// opened without them stays refused after caps work again, and sends no report.
TEST_F(HidChannelTest, TheReportLengthsAreThoseReadWhenTheInterfaceWasOpened) {
    HidHandle handle = Open();
    chip().SetCapsFail(true);
    EXPECT_EQ(handle.get().lengths.output, 65u);
    EXPECT_EQ(HidWriteRegister(api_.hid, handle.get(), 0x100, 0x21), 0);
    EXPECT_EQ(chip().Register(0x100), 0x21);
    handle.reset();
    chip().ClearLog();
    HidHandle withoutCaps = Open();
    chip().SetCapsFail(false);
    EXPECT_EQ(HidCommit(api_.hid, withoutCaps.get()), 1);
    EXPECT_TRUE(chip().log().empty());
}

// The code names both the primitive and the report: register write 2 or 3, register read 2 or 4 (4
// for the input report), commit 2, pin read 3 or 6, pin write 3.
TEST_F(HidChannelTest, FailingReportsGiveTheStepOfThePrimitive) {
    HidHandle handle = Open();
    std::uint8_t value = 0;
    Pins pins{};
    struct Case {
        unsigned failing;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {1, [&] { return HidWriteRegister(api_.hid, handle.get(), 1, 1); }, 2},
        {2, [&] { return HidWriteRegister(api_.hid, handle.get(), 1, 1); }, 3},
        {1, [&] { return HidReadRegister(api_.hid, handle.get(), 1, value); }, 2},
        {2, [&] { return HidReadRegister(api_.hid, handle.get(), 1, value); }, 4},
        {1, [&] { return HidCommit(api_.hid, handle.get()); }, 2},
        {1, [&] { return HidGpioRead(api_.hid, handle.get(), pins); }, 3},
        {2, [&] { return HidGpioRead(api_.hid, handle.get(), pins); }, 6},
        {1, [&] { return HidGpioWrite(api_.hid, handle.get(), pins); }, 3},
    };
    for (const Case& c : cases) {
        chip().FailReport(c.failing);
        EXPECT_EQ(c.call(), c.expected) << "report " << c.failing;
        // Turns the injected failure off before the next case.
        chip().FailReport(0);
    }
}

// The 0x5A already in the registers does not survive, so the record is written whole rather than
// merged. Each band gets low byte 0x00 and high byte 0x04, and 0x129 gets 0xE4.
TEST_F(HidChannelTest, DefaultEqRecordIsTenWritesEndingWithTheFlagRegister) {
    HidHandle handle = Open();
    for (int i = 0; i < 10; ++i)
        chip().SetRegister(static_cast<std::uint16_t>(0x120 + i), 0x5A);
    EXPECT_EQ(WriteEqRecord(api_.hid, handle.get(), DefaultEqRecord()), 0);
    std::vector<platform::sim::RegisterWrite> expected;
    for (int k = 0; k < 5; ++k) {
        expected.push_back({static_cast<std::uint16_t>(0x120 + 2 * k), 0x00});
        expected.push_back({static_cast<std::uint16_t>(0x121 + 2 * k),
                            static_cast<std::uint8_t>(k < 4 ? 0x04 : 0xE4)});
    }
    EXPECT_EQ(chip().RegisterWrites(), expected);
    EXPECT_EQ(chip().commits(), 0u);  // the caller commits
}

// Each write takes two reports, so the code is the failing write's number; reports 19 and 20 give
// 10.
TEST_F(HidChannelTest, EqRecordWriteNamesTheFailingWrite) {
    HidHandle handle = Open();
    for (unsigned report = 1; report <= 20; ++report) {
        chip().FailReport(report);
        EXPECT_EQ(WriteEqRecord(api_.hid, handle.get(), DefaultEqRecord()),
                  static_cast<int>((report + 1) / 2));
    }
}

// Keeps 0x18A's upper bits (0xC4 becomes 0xC5) and keeps four bits per coefficient, so 0x1F and
// 0x12 pack as 0xF2. The failure code rises by one every two reports over four steps: the read of
// 0x18A and the three writes.
TEST_F(HidChannelTest, ThreeDRecordKeepsOtherControlBitsAndPacksCoefficients) {
    chip().SetRegister(0x18A, 0xC4);
    HidHandle handle = Open();
    ThreeDRecord record{0, 1, 10, 3, 0x1F, 0x12};  // right side masked to four bits each
    EXPECT_EQ(Write3DRecord(api_.hid, handle.get(), record), 0);
    EXPECT_EQ(chip().RegisterWrites(), (std::vector<platform::sim::RegisterWrite>{
                                           {0x18A, 0xC5}, {0x18B, 0xA3}, {0x18C, 0xF2}}));
    const int expected[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (unsigned report = 1; report <= 8; ++report) {
        chip().FailReport(report);
        EXPECT_EQ(Write3DRecord(api_.hid, handle.get(), record), expected[report - 1]);
    }
}

// A coefficient above 15 is refused with 1 before any report is sent. Writing 15, 15 on the right
// side fills 0x18C with 0xFF, and a failing second report gives 2.
TEST_F(HidChannelTest, CoefficientsAboveFifteenAreRefusedWithoutAReport) {
    HidHandle handle = Open();
    EXPECT_EQ(WriteCoefficients(api_.hid, handle.get(), Side::Left, 16, 0), 1);
    EXPECT_EQ(WriteCoefficients(api_.hid, handle.get(), Side::Right, 0, 16), 1);
    EXPECT_TRUE(chip().log().empty());
    EXPECT_EQ(WriteCoefficients(api_.hid, handle.get(), Side::Right, 15, 15), 0);
    EXPECT_EQ(chip().Register(0x18C), 0xFF);
    chip().FailReport(2);
    EXPECT_EQ(WriteCoefficients(api_.hid, handle.get(), Side::Left, 1, 2), 2);
}

}  // namespace
}  // namespace panel::device::testing
