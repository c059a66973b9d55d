/*
 * Tests SetListenToDevice against a simulated machine's registry. Each test adds capture endpoint
 * keys whose stored device path names some USB IDs, makes the call, and checks which endpoints
 * gained the two listen values and what bytes they hold, which must match ListenValue.
 */
#include "panel/device/listen_device.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_machine.h"

namespace panel::device {
namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

const std::wstring kCapture =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture";
const wchar_t* kPath = L"{233164c8-1b2c-4c7d-bc68-b671687a2567},1";
const wchar_t* kListen1 = L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},1";
const wchar_t* kListen4 = L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},4";

class ListenTest : public ::testing::Test {
  protected:
    // Creates the endpoint's Properties key under kCapture in the 64-bit view and stores
    // `devicePath` as a string under kPath, so SetListenToDevice has a path to search; returns the
    // key for later lookups.
    std::wstring AddEndpoint(const std::wstring& id, const std::wstring& devicePath) {
        std::wstring key = kCapture + L"\\" + id + L"\\Properties";
        EXPECT_EQ(registry().CreateKey(RegRoot::LocalMachine, key, RegView::Force64), 0u);
        EXPECT_EQ(registry().SetValue(RegRoot::LocalMachine, key, RegView::Force64, kPath,
                                      RegValue::String(devicePath)),
                  0u);
        return key;
    }
    // A zero result from QueryValue counts as found; `value` is filled only then.
    bool Has(const std::wstring& key, const wchar_t* name, RegValue& value) {
        return registry().QueryValue(RegRoot::LocalMachine, key, RegView::Force64, name, value) ==
               0;
    }
    platform::Registry& registry() { return machine_.registry(); }
    // gtest builds a new fixture for each test, so every test starts from an empty simulated
    // registry.
    platform::sim::SimMachine machine_;
};

TEST_F(ListenTest, ValueIsEightWordsWithTheSwitchInTheFifth) {
    // Sixteen bytes; with the switch on, byte 4 holds 1 and bytes 8 and 9 hold 0xFF.
    EXPECT_EQ(ListenValue(1),
              (platform::Bytes{0x0B, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
    // With the switch off, byte 8 is 0 instead of 0xFF.
    EXPECT_EQ(ListenValue(0)[8], 0);
}

TEST_F(ListenTest, OnlyEndpointsNamingBothIdsInLowerCaseHexAreWritten) {
    std::wstring ours = AddEndpoint(L"{0.0.1.00000000}.{aaaa}",
                                    L"{1}.USB\\VID_D47A&PID_7A01&MI_00\\usb#vid_d47a&pid_7a01");
    std::wstring upper =
        AddEndpoint(L"{0.0.1.00000000}.{bbbb}", L"{1}.USB\\VID_D47A&PID_7A01&MI_00\\8&2C4F1A0E");
    std::wstring webcam =
        AddEndpoint(L"{0.0.1.00000000}.{cccc}", L"{1}.usb#vid_046d&pid_0825&mi_02");
    // Only `ours` names the IDs in lower case; `upper` has them only in upper case, and `webcam`
    // names other IDs.
    SetListenToDevice(registry(), 1, 0xD47A, 0x7A01);
    RegValue value;
    ASSERT_TRUE(Has(ours, kListen1, value));
    EXPECT_EQ(value, RegValue::Binary(ListenValue(1)));
    ASSERT_TRUE(Has(ours, kListen4, value));
    EXPECT_EQ(value, RegValue::Binary(ListenValue(1)));
    EXPECT_FALSE(Has(upper, kListen1, value));  // the search is case-sensitive
    EXPECT_FALSE(Has(webcam, kListen1, value));
    // Switching off rewrites the value that is already there rather than leaving it.
    SetListenToDevice(registry(), 0, 0xD47A, 0x7A01);
    ASSERT_TRUE(Has(ours, kListen4, value));
    EXPECT_EQ(value, RegValue::Binary(ListenValue(0)));
}

TEST_F(ListenTest, IdsAtTheVeryStartDoNotCountAndShortIdsLoseLeadingZeros) {
    std::wstring start = AddEndpoint(L"{a}", L"d47a 7a01");
    std::wstring shortIds = AddEndpoint(L"{b}", L"x vid_1a&pid_7");
    // Neither call writes `start`, whose IDs begin the string. The second call matches `shortIds`,
    // whose IDs have fewer than four hex digits.
    SetListenToDevice(registry(), 1, 0xD47A, 0x7A01);
    SetListenToDevice(registry(), 1, 0x001A, 0x0007);
    RegValue value;
    EXPECT_FALSE(Has(start, kListen1, value));
    EXPECT_TRUE(Has(shortIds, kListen1, value));
}

TEST_F(ListenTest, NoCaptureKeyChangesNothing) {
    // With no capture key at all, the call must not create one: enumerating it afterwards still
    // fails.
    SetListenToDevice(registry(), 1, 0xD47A, 0x7A01);
    std::vector<std::wstring> keys;
    EXPECT_NE(registry().EnumSubkeys(RegRoot::LocalMachine, kCapture, RegView::Force64, keys), 0u);
}

}  // namespace
}  // namespace panel::device
