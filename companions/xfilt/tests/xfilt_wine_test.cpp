// Xfilt.sys under Wine's kernel emulation (xfilt_wine.sh runs the two suites on a throwaway
// prefix, restarting Wine between them so that its service manager reads the new key):
// XfiltInstall puts the driver file and service key in place as the installer does;
// XfiltService starts the service, talks to the driver with the panel's own channel code and
// stops it again.
#include <gtest/gtest.h>

#include "companions/tests/wine_service_test.h"
#include "panel/device/device_state.h"
#include "panel/device/ext_channel.h"
#include "platform/text.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

const std::wstring kServiceKey = L"SYSTEM\\CurrentControlSet\\Services\\Xfilt";
const std::wstring kFixedName = L"\\\\.\\Class#Tonebridge&D47A&00";

using XfiltWine = companions::testing::WineServiceTest;

RegValue ExpandWithoutNull(const std::wstring& text) {
    return RegValue{platform::regtype::kExpandSz, platform::text::ToUtf16Le(text)};
}

TEST_F(XfiltWine, XfiltInstallPutsTheFileAndServiceKeyInPlace) {
    auto source = api_.environment.GetVariable(L"XFILT_DRIVER_FILE");
    ASSERT_TRUE(source.has_value()) << "XFILT_DRIVER_FILE names the built driver";
    platform::ReadResult driver = api_.files.ReadAll(*source);
    ASSERT_TRUE(driver.ok());
    const std::wstring target = api_.environment.SystemDirectory() + L"\\drivers\\Xfilt.sys";
    ASSERT_EQ(api_.files.WriteAll(target, driver.data), 0u);

    auto& registry = api_.registry;
    ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine, kServiceKey, RegView::Default), 0u);
    const std::pair<const wchar_t*, RegValue> values[] = {
        {L"ErrorControl", RegValue::Dword(1)},
        {L"Start", RegValue::Dword(3)},
        {L"Type", RegValue::Dword(1)},
        {L"ImagePath", ExpandWithoutNull(L"System32\\DRIVERS\\Xfilt.sys")},
    };
    for (const auto& [name, value] : values)
        EXPECT_EQ(
            registry.SetValue(RegRoot::LocalMachine, kServiceKey, RegView::Default, name, value),
            0u);
    // Wine resolves a relative image path against its driver host's folder, Windows against the
    // system root: here the path names the system root explicitly (the same file on Windows).
    EXPECT_EQ(registry.SetValue(RegRoot::LocalMachine, kServiceKey, RegView::Default, L"ImagePath",
                                ExpandWithoutNull(L"\\SystemRoot\\System32\\DRIVERS\\Xfilt.sys")),
              0u);
    // No supported device under Wine: the driver's own stand-alone switch offers the names.
    EXPECT_EQ(registry.SetValue(RegRoot::LocalMachine, kServiceKey, RegView::Default,
                                L"StandaloneHardwareId",
                                RegValue::String(L"USB\\VID_D47A&PID_7A1B&REV_0100&MI_03")),
              0u);
}

class XfiltService : public XfiltWine {
  protected:
    void SetUp() override { OpenService(L"Xfilt"); }
};

TEST_F(XfiltService, TheDriverLoadsAnswersThePanelsChannelAndUnloads) {
    namespace state = platform::service_state;
    panel::device::DeviceState device;
    EXPECT_EQ(panel::device::ProbeExtension(api_, device, 0xD47A, 0x7A1B), 1) << "not loaded yet";

    ASSERT_TRUE(api_.services.Start(service_));
    ASSERT_TRUE(WaitFor(state::kRunning));

    ASSERT_EQ(panel::device::ProbeExtension(api_, device, 0xD47A, 0x7A1B), 0);
    platform::Handle fixed = api_.controlDevices.Open(kFixedName);
    EXPECT_NE(fixed, 0u) << "the fixed name opens too";
    if (fixed != 0) api_.controlDevices.Close(fixed);

    std::uint32_t status = 0;
    ASSERT_EQ(panel::device::ExtQueryStatus(api_, device, status), 0);
    EXPECT_EQ(status, 0x1u) << "attached, virtual 7.1 off, no effect";
    EXPECT_EQ(panel::device::ExtSetEffect(api_, device, 3), 0);
    panel::device::SpeakerBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = 0.25f * static_cast<float>(i);
    EXPECT_EQ(panel::device::ExtSetVirtual(api_, device, 1, block), 0);
    std::uint32_t value = 0xABCD;
    EXPECT_EQ(panel::device::ExtControlWord(api_, device, 0, value), 0);
    EXPECT_EQ(value, 0u) << "control word 0 was never written";
    ASSERT_EQ(panel::device::ExtQueryStatus(api_, device, status), 0);
    EXPECT_EQ(status, 0x0303u) << "attached, virtual 7.1 on, effect 3 (Living room)";

    // Wrong sizes and codes are refused; the kept effect stays.
    platform::Handle channel = api_.controlDevices.Open(device.ControlDeviceName);
    ASSERT_NE(channel, 0u);
    std::uint8_t buffer[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    std::uint32_t returned = 0;
    EXPECT_FALSE(
        api_.controlDevices.IoControl(channel, 0x002230F0, buffer, 7, buffer, 8, returned));
    EXPECT_FALSE(
        api_.controlDevices.IoControl(channel, 0x00223194, buffer, 8, buffer, 8, returned));
    buffer[4] = 5;
    EXPECT_FALSE(
        api_.controlDevices.IoControl(channel, 0x002230F0, buffer, 8, buffer, 8, returned));
    api_.controlDevices.Close(channel);
    ASSERT_EQ(panel::device::ExtQueryStatus(api_, device, status), 0);
    EXPECT_EQ(status, 0x0303u);

    ASSERT_TRUE(api_.services.Control(service_, platform::kServiceControlStop));
    ASSERT_TRUE(WaitFor(state::kStopped));
    EXPECT_EQ(panel::device::ProbeExtension(api_, device, 0xD47A, 0x7A1B), 1) << "names gone";
    EXPECT_EQ(api_.controlDevices.Open(kFixedName), 0u);
}

}  // namespace
