/*
 * Tests FindPresentDevice and ReadHardwareIdProperty on a simulated device tree. The search lists
 * the devices of an interface class or of all classes and reads each device's hardware IDs. It
 * reports the first present device whose ID has the reference ID's length and is accepted by the
 * loaded group. SetUp loads a group of three patterns before every test, and the Find helper
 * checks after each search that the device list it opened was closed.
 */
#include <gtest/gtest.h>

#include "foundation/device_id_group.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/token_helpers.h"

namespace foundation {
namespace {

using namespace foundation::testing;
using platform::sim::SimDeviceNode;

const std::wstring kConfig = L"C:\\App\\AudioConfig.cfg";
const std::wstring kAudioRef = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_00";
const std::wstring kHidRef = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
// The setup class given to the audio function nodes. The interface search filters on the audio
// interface class instead.
const platform::Guid kMediaClass{
    0x4D36E96C, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

class DeviceSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::wstring text = L"[USB_VID_PID]\r\n";
        // Each label is "e" followed by the text length so far, which differs on every line. A
        // repeated label would give each such line the first line's value.
        for (const auto& p : {kAudioRef, kHidRef, std::wstring(L"USB\\VID_D47A&PID_7AXX")})
            text += L"e" + std::to_wstring(text.size()) + L"=" + p + L"=" + Token(p) + L"\r\n";
        machine_.files().Put(kConfig, Utf16File(text));
        ASSERT_EQ(manager_.LoadGroup(kConfig, kUsbGroupSection), group_load::kLoaded);
    }
    std::uint32_t AddAudioFunction(const std::wstring& firstId, bool present = true) {
        // Each node lists firstId first and a shorter ID second, exposes the audio interface, and
        // is present unless the caller says otherwise.
        return machine_.deviceTree().Add(SimDeviceNode{L"USB\\X\\1",
                                                       kMediaClass,
                                                       {firstId, L"USB\\VID_D47A&PID_7A01"},
                                                       {platform::devclass::kAudioInterface},
                                                       present});
    }
    bool Find(std::wstring* found, DeviceSearch search = DeviceSearch::InterfaceClass,
              const std::wstring& reference = kAudioRef) {
        bool result = FindPresentDevice(machine_.deviceList(), platform::devclass::kAudioInterface,
                                        reference, manager_, found, search);
        // Checked on every call, whatever the search returned.
        EXPECT_EQ(machine_.OpenHandles(), 0u) << "device list left open";
        return result;
    }
    platform::sim::SimMachine machine_;
    platform::Platform api_ = machine_.platform();
    CDeviceIdMgr manager_{api_};
};

TEST_F(DeviceSearchTest, FindsThePresentMatchingInterfaceDevice) {
    AddAudioFunction(L"USB\\VID_D47A&PID_7A10&REV_0100&MI_00", false);  // not present
    machine_.deviceTree().Add(SimDeviceNode{L"USB\\Y",
                                            kMediaClass,
                                            {L"USB\\VID_1234&PID_5678&REV_0100&MI_00"},
                                            {platform::devclass::kAudioInterface},
                                            true});
    AddAudioFunction(L"USB\\VID_D47A&PID_7A21&REV_0100&MI_00");
    std::wstring found = L"unchanged";
    // The absent node and the other vendor's node are passed over, so the last node is the one
    // reported.
    EXPECT_TRUE(Find(&found));
    EXPECT_EQ(found, L"USB\\VID_D47A&PID_7A21&REV_0100&MI_00");
    // A null pointer is accepted when only the yes-or-no answer is wanted.
    EXPECT_TRUE(Find(nullptr));
}

TEST_F(DeviceSearchTest, OnlyIdsOfTheReferenceLengthAreConsidered) {
    // "USB\VID_D47A&PID_7AXX" is in the group but shorter than the reference ID.
    AddAudioFunction(L"USB\\VID_D47A&PID_7A21");
    std::wstring found = L"unchanged";
    EXPECT_FALSE(Find(&found));
    // When the search fails, found keeps its old text.
    EXPECT_EQ(found, L"unchanged");
    // With a reference of the short length, the same ID is now compared and accepted by the
    // group's short pattern.
    EXPECT_TRUE(Find(&found, DeviceSearch::InterfaceClass, L"USB\\VID_D47A&PID_7A99"));
}

TEST_F(DeviceSearchTest, InterfaceSearchKeepsToTheClassAllClassesSearchDoesNot) {
    // The HID function exposes no audio interface: only the installer's search finds it.
    machine_.deviceTree().Add(SimDeviceNode{L"USB\\H",
                                            platform::devclass::kHidClass,
                                            {L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03"},
                                            {},
                                            true});
    std::wstring found;
    // The interface search sees only devices that expose the audio interface, so only the
    // all-classes search finds the HID function.
    EXPECT_FALSE(Find(&found, DeviceSearch::InterfaceClass, kHidRef));
    EXPECT_TRUE(Find(&found, DeviceSearch::AllClasses, kHidRef));
    EXPECT_EQ(found, L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03");
}

TEST_F(DeviceSearchTest, DevicesWithoutAReadableIdArePassedOver) {
    // A node with no hardware IDs at all.
    machine_.deviceTree().Add(
        SimDeviceNode{L"ROOT\\0", kMediaClass, {}, {platform::devclass::kAudioInterface}, true});
    auto failing = AddAudioFunction(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_00");
    machine_.deviceTree().Find(failing)->hardwareIdError = platform::err::kAccessDenied;
    EXPECT_FALSE(Find(nullptr));
    // The unreadable nodes do not end the walk: once a readable match is added after them, it is
    // found.
    AddAudioFunction(L"USB\\VID_D47A&PID_7A02&REV_0100&MI_00");
    std::wstring found;
    EXPECT_TRUE(Find(&found));
    EXPECT_EQ(found, L"USB\\VID_D47A&PID_7A02&REV_0100&MI_00");
}

TEST_F(DeviceSearchTest, NoListMeansNoDevice) {
    AddAudioFunction(L"USB\\VID_D47A&PID_7A01&REV_0100&MI_00");
    // When the list request fails, the search answers false.
    machine_.deviceList().FailNextGetClassDevs(platform::err::kNotEnoughMemory);
    EXPECT_FALSE(Find(nullptr));
}

TEST_F(DeviceSearchTest, ReadHardwareIdPropertyGivesTheZeroEndedList) {
    AddAudioFunction(L"USB\\A");
    platform::Handle list = 0;
    ASSERT_EQ(machine_.deviceList().GetClassDevs(nullptr, platform::digcf::kAllClasses, list),
              platform::err::kSuccess);
    platform::DeviceInfo device;
    ASSERT_EQ(machine_.deviceList().EnumDeviceInfo(list, 0, device), platform::err::kSuccess);
    auto buffer =
        ReadHardwareIdProperty(machine_.deviceList(), list, device, platform::spdrp::kHardwareId);
    ASSERT_TRUE(buffer.has_value());
    // "USB\A\0USB\VID_D47A&PID_7A01\0\0" is 60 bytes: twice that plus 4.
    EXPECT_EQ(buffer->size(), 2u * 58 + 4);
    EXPECT_EQ((*buffer)[0], 'U');
    // A property the node lacks yields no buffer at all, rather than an empty one.
    EXPECT_FALSE(ReadHardwareIdProperty(machine_.deviceList(), list, device,
                                        platform::spdrp::kLowerFilters));
    EXPECT_TRUE(machine_.deviceList().DestroyDeviceInfoList(list));
}

}  // namespace
}  // namespace foundation
