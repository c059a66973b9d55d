/*
 * Checks the extension control channel on the simulated machine. ProbeExtension builds the control
 * device name from the two IDs and stores it in the device state, and each later request opens
 * that stored name, sends one driver request and leaves no handle open. Results are codes: 0 for
 * success, 1 when the name does not open, 2 when the driver fails the request, and 3 for an empty
 * control-word answer.
 */
#include "panel/device/ext_channel.h"

#include <cstring>

#include <gtest/gtest.h>

#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

using platform::sim::VirtualExtDriver;

class ExtChannelTest : public DeviceTest {
  protected:
    VirtualExtDriver& driver() { return device().driver(); }
    // Input bytes of the latest driver request; valid only after at least one request has been
    // made.
    platform::Bytes LastInput() { return driver().requests().back().input; }
};

// Each ID becomes four upper-case hex digits with leading zeros, so 0x00AB gives 00AB.
TEST(ControlDeviceNameTest, IdsAreFourUpperCaseDigitsEach) {
    EXPECT_EQ(ControlDeviceName(0xD47A, 0x7A1B), L"\\\\.\\Class#Tonebridge&D47A&7A1B");
    EXPECT_EQ(ControlDeviceName(0x00AB, 0x0001), L"\\\\.\\Class#Tonebridge&00AB&0001");
}

TEST_F(ExtChannelTest, ProbeOpensAndClosesTheDevicesOwnName) {
    EXPECT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    EXPECT_EQ(state_.ControlDeviceName, L"\\\\.\\Class#Tonebridge&D47A&7A01");
    EXPECT_EQ(driver().opened().back(), state_.ControlDeviceName);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

// Without the driver the probe gives 1 after exactly 100 ticks but still stores the name. The
// later status query then fails to open and leaves status at 7.
TEST_F(ExtChannelTest, ProbeWithoutDriverWaitsAHundredMillisecondsAndKeepsTheName) {
    driver().SetInstalled(false);
    std::uint32_t before = machine_.system().TickCount();
    EXPECT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 1);
    EXPECT_EQ(machine_.system().TickCount() - before, 100u);
    EXPECT_EQ(state_.ControlDeviceName, L"\\\\.\\Class#Tonebridge&D47A&7A01");
    std::uint32_t status = 7;
    EXPECT_EQ(ExtQueryStatus(api_, state_, status), 1);
    EXPECT_EQ(status, 7u);
}

// Before any probe, every request fails at open with 1 and nothing reaches the driver.
TEST_F(ExtChannelTest, RequestsBeforeAnyProbeFailToOpen) {
    std::uint32_t value = 5;
    EXPECT_EQ(ExtControlWord(api_, state_, 0, value), 1);
    EXPECT_EQ(ExtSetEffect(api_, state_, 1), 1);
    EXPECT_EQ(ExtSetVirtual(api_, state_, 1, {}), 1);
    EXPECT_EQ(ExtQueryStatus(api_, state_, value), 1);
    EXPECT_TRUE(driver().requests().empty());
}

// Operation 1 comes first, then index 0x0203 and value 0x11223344, all little-endian: 01 00, 03
// 02, 44 33 22 11. The 8-byte answer replaces the value.
TEST_F(ExtChannelTest, ControlWordSendsOperationIndexValueAndTakesTheAnswer) {
    ASSERT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    driver().SetControlWordAnswer(0xCAFE0001, 8);
    std::uint32_t value = 0x11223344;
    EXPECT_EQ(ExtControlWord(api_, state_, 0x0203, value), 0);
    EXPECT_EQ(value, 0xCAFE0001u);
    EXPECT_EQ(driver().requests().back().code, 0x00223028u);
    EXPECT_EQ(LastInput(), (platform::Bytes{1, 0, 3, 2, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

// A zero-byte answer gives 3 and leaves the value as it was.
TEST_F(ExtChannelTest, ControlWordWithAnEmptyAnswerGivesThreeAndKeepsTheValue) {
    ASSERT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    driver().SetControlWordAnswer(0xCAFE0001, 0);
    std::uint32_t value = 0;
    EXPECT_EQ(ExtControlWord(api_, state_, 0, value), 3);
    EXPECT_EQ(value, 0u);
}

// Effects use operation 0 with the effect as a little-endian word; the status query is operation 1
// with a zero argument.
TEST_F(ExtChannelTest, EffectCodesAndStatus) {
    ASSERT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    for (std::uint32_t effect = 0; effect <= 4; ++effect) {
        EXPECT_EQ(ExtSetEffect(api_, state_, effect), 0);
        EXPECT_EQ(driver().effect(), effect);
        EXPECT_EQ(LastInput(),
                  (platform::Bytes{0, 0, 0, 0, static_cast<std::uint8_t>(effect), 0, 0, 0}));
    }
    driver().SetStatus(0x12345678);
    std::uint32_t status = 0;
    EXPECT_EQ(ExtQueryStatus(api_, state_, status), 0);
    EXPECT_EQ(status, 0x12345678u);
    EXPECT_EQ(LastInput(), (platform::Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

// The 72 bytes are laid out as bytes 0-3 zero, the enable in byte 4, and the 16 floats from byte
// 8. So block[11] lands at 8 + 44 = 52, which is read below as 40 + 4 * 3.
TEST_F(ExtChannelTest, SpeakerBlockIsAlwaysSeventyTwoBytes) {
    ASSERT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    SpeakerBlock block;
    for (int i = 0; i < 16; ++i)
        block[i] = 0.5f * static_cast<float>(i) - 1.0f;
    for (std::uint32_t enable : {1u, 0u}) {
        EXPECT_EQ(ExtSetVirtual(api_, state_, enable, block), 0);
        platform::Bytes input = LastInput();
        ASSERT_EQ(input.size(), 72u);
        EXPECT_EQ(input[4], enable);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(input[i], 0);
        float angle = 0;
        std::memcpy(&angle, input.data() + 40 + 4 * 3, 4);
        EXPECT_EQ(angle, block[11]);
        EXPECT_EQ(driver().speakerBlock(), block);
        EXPECT_EQ(driver().virtualEnable(), enable);
    }
}

// Each request kind gives 2 when the driver fails it, leaves the value alone and still closes its
// handle.
TEST_F(ExtChannelTest, FailingRequestsAndAGoneDeviceCloseTheirHandle) {
    ASSERT_EQ(ProbeExtension(api_, state_, kVendor, kProduct), 0);
    std::uint32_t value = 9;
    driver().FailRequest(1);
    EXPECT_EQ(ExtControlWord(api_, state_, 0, value), 2);
    EXPECT_EQ(value, 9u);
    driver().FailRequest(1);
    EXPECT_EQ(ExtSetEffect(api_, state_, 2), 2);
    driver().FailRequest(1);
    EXPECT_EQ(ExtSetVirtual(api_, state_, 0, {}), 2);
    driver().FailRequest(1);
    EXPECT_EQ(ExtQueryStatus(api_, state_, value), 2);
    EXPECT_EQ(machine_.OpenHandles(), 0u);
    device().Unplug();  // the name is kept; the device is gone
    EXPECT_EQ(ExtSetEffect(api_, state_, 0), 1);
}

// The name without the product ID opens only while the device is attached.
TEST_F(ExtChannelTest, FixedNameOpensWhileTheDriverIsAttached) {
    platform::Handle h = api_.controlDevices.Open(L"\\\\.\\Class#Tonebridge&D47A&00");
    EXPECT_NE(h, 0u);
    api_.controlDevices.Close(h);
    device().Unplug();
    EXPECT_EQ(api_.controlDevices.Open(L"\\\\.\\Class#Tonebridge&D47A&00"), 0u);
}

}  // namespace
}  // namespace panel::device::testing
