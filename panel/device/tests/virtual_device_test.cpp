// The virtual device as the rest of the simulated machine sees it: plugging it in adds its
// device nodes to the device tree; unplugging takes them, its HID interface, the driver's
// control devices and its microphone away, and kills its open handles.
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/registry.h"

#include "panel/device/hid_channel.h"
#include "panel/device/tests/device_fixture.h"

namespace panel::device::testing {
namespace {

// Collects one hardware ID for each present device that exposes `interfaceClass`. A failed query
// returns an empty list. A device whose property read fails is skipped, and only the first string
// of each multi-string is kept.
std::vector<std::wstring> PresentHardwareIds(platform::DeviceList& list,
                                             const platform::Guid& interfaceClass) {
    std::vector<std::wstring> ids;
    platform::Handle set = 0;
    // A non-zero result means no set was created, so there is nothing to destroy.
    if (list.GetClassDevs(&interfaceClass,
                          platform::digcf::kPresent | platform::digcf::kDeviceInterface, set) != 0)
        return ids;
    platform::DeviceInfo info;
    // Enumeration ends at the first index that returns non-zero.
    for (std::uint32_t i = 0; list.EnumDeviceInfo(set, i, info) == 0; ++i) {
        std::uint32_t type = 0, required = 0;
        std::uint8_t buffer[1024] = {};
        if (list.GetDeviceRegistryProperty(set, info, platform::spdrp::kHardwareId, type, buffer,
                                           sizeof buffer, required) != 0)
            continue;
        // Only the `required` bytes the property filled are copied, not the whole 1024-byte
        // buffer.
        platform::RegValue value{type, platform::Bytes(buffer, buffer + required)};
        ids.push_back(value.AsMultiString().front());
    }
    // The set is destroyed once every device has been read, so the test leaves no handle open.
    list.DestroyDeviceInfoList(set);
    return ids;
}

class VirtualDeviceTest : public DeviceTest {};

TEST_F(VirtualDeviceTest, PluggingAddsTheAudioAndHidNodesToTheDeviceTree) {
    EXPECT_EQ(PresentHardwareIds(api_.deviceList, platform::devclass::kAudioInterface),
              (std::vector<std::wstring>{L"USB\\VID_D47A&PID_7A01&REV_0100&MI_00"}));
    // The dereference assumes the text parses.
    const platform::Guid hidInterface =
        *platform::Guid::Parse(L"{4D1E55B2-F16F-11CF-88CB-001111000030}");
    EXPECT_EQ(PresentHardwareIds(api_.deviceList, hidInterface),
              (std::vector<std::wstring>{L"HID\\VID_D47A&PID_7A01&REV_0100&MI_03"}));
    bool usbFunction = false;
    // The USB function at MI_03 is looked for in the raw device tree, among every hardware ID of
    // every node, not through an interface query.
    for (const auto& [devInst, node] : machine_.deviceTree().nodes())
        for (const std::wstring& id : node.hardwareIds)
            usbFunction |= id == L"USB\\VID_D47A&PID_7A01&REV_0100&MI_03";
    EXPECT_TRUE(usbFunction);
    device().Unplug();
    EXPECT_TRUE(PresentHardwareIds(api_.deviceList, platform::devclass::kAudioInterface).empty());
    // Unplugging removes every node of the device, so the simulated tree is left empty.
    EXPECT_TRUE(machine_.deviceTree().nodes().empty());
    device().Plug();
    // Plugging in again rebuilds all four nodes.
    EXPECT_EQ(machine_.deviceTree().nodes().size(), 4u);
}

TEST_F(VirtualDeviceTest, UnpluggingKillsOpenHandlesAndHidesEverythingOfTheDevice) {
    // The handle must be live before the unplug, so the failures below come from the unplug alone.
    HidHandle handle = HidOpen(api_.hid, kVendor, kProduct);
    ASSERT_TRUE(handle);
    device().Unplug();
    platform::HidAttributes attributes;
    // Calls on a handle that was open before the unplug fail rather than reach the device.
    EXPECT_FALSE(api_.hid.GetAttributes(handle.get().handle, attributes));
    std::uint8_t report[65] = {};
    EXPECT_FALSE(api_.hid.SetOutputReport(handle.get().handle, report, 65));
    // The two interface paths still listed belong to the other devices.
    EXPECT_EQ(api_.hid.InterfacePaths().size(), 2u);  // mouse and keyboard remain
    EXPECT_TRUE(api_.audioEndpoints.CaptureDevices().empty());
    // A zero handle means the driver's control device can no longer be opened.
    EXPECT_EQ(api_.controlDevices.Open(L"\\\\.\\Class#Tonebridge&D47A&7A01"), 0u);
    handle.reset();  // closing a dead handle still gives it back
    EXPECT_EQ(machine_.OpenHandles(), 0u);
}

}  // namespace
}  // namespace panel::device::testing

namespace panel::device::testing {
namespace {

// The record a WM_DEVICECHANGE message's lParam points to, read as the panel will read it.
struct Broadcast {
    // `size` is the whole record's length in bytes, and `type` is the kind of record.
    std::uint32_t size, type;
    std::string guid;  // data1-data2-data3 in hexadecimal
    std::wstring path;
};

// Decodes the record from fixed little-endian offsets: size at 0, type at 4, the GUID's first
// three fields at 12, 16 and 18, and a UTF-16 path from 28 on.
Broadcast ReadBroadcast(std::intptr_t lParam) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(lParam);
    // Assembles `n` bytes from the highest address down. For example, the bytes 1C 00 00 00 give
    // 28.
    auto le = [&](int at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | b[at + i];
        return v;
    };
    Broadcast r{le(0, 4), le(4, 4), {}, {}};
    char text[32];
    // Only data1 to data3 are formatted, in upper-case hex, so the expected strings below carry
    // three groups.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X", le(12, 4), le(16, 2), le(18, 2));
    r.guid = text;
    // Reading stops at a zero character or when the next character would pass `size`, so the path
    // never reads beyond the record.
    for (std::uint32_t at = 28; at + 1 < r.size && le(static_cast<int>(at), 2) != 0; at += 2)
        r.path += static_cast<wchar_t>(le(static_cast<int>(at), 2));
    return r;
}

TEST_F(VirtualDeviceTest, PlugAndUnplugTellTheRegisteredWindowsTheirInterfaces) {
    device().Unplug();
    // Without a registered window, an unplug posts nothing at all.
    EXPECT_TRUE(device().TakeMessages().empty());  // no window registered yet
    device().NotifyWindow(0x5150);
    std::vector<platform::sim::WindowMessage> posted;
    device().ConnectMessages([&](platform::Handle window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam) {
        posted.push_back({window, message, wParam, lParam});
        // Returning true reports each message as posted.
        return true;
    });
    device().Plug();
    device().Unplug();
    ASSERT_EQ(posted.size(), 4u);
    // The two plug messages share the first event code and the two unplug messages share the
    // second.
    const std::uintptr_t events[] = {0x8000, 0x8000, 0x8004, 0x8004};
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posted[i].window, 0x5150u);
        EXPECT_EQ(posted[i].message, 0x0219u);
        EXPECT_EQ(posted[i].wParam, events[i]);
        Broadcast record = ReadBroadcast(posted[i].lParam);
        EXPECT_EQ(record.type, 5u);  // a device interface
        // 28 header bytes plus two bytes per character, including the terminator. For example, a
        // 10-character path gives 28 + 22 = 50.
        EXPECT_EQ(record.size, 28 + 2 * (record.path.size() + 1));
        // Each event posts the audio interface first and the HID interface second, so even indexes
        // are audio and odd ones are HID.
        if (i % 2 == 0) {
            EXPECT_EQ(record.guid, "6994AD04-93EF-11D0");
            EXPECT_TRUE(record.path.starts_with(L"\\\\?\\USB#VID_D47A&PID_7A01&MI_00#"));
        } else {
            EXPECT_EQ(record.guid, "4D1E55B2-F16F-11CF");
            // The device part in upper case, as the system names it in the record.
            EXPECT_EQ(record.path,
                      L"\\\\?\\HID#VID_D47A&PID_7A01&MI_03#8&1F2E3D4C&0&0000#"
                      L"{4d1e55b2-f16f-11cf-88cb-001111000030}");
        }
    }
}

}  // namespace
}  // namespace panel::device::testing
