// The device ports on a machine without the USB audio device: HID enumeration finds only
// other devices, the driver's control devices do not open, and no capture device belongs to
// the device (the simulated machine has a webcam's microphone; the Wine prefix has no audio
// driver). The panel's device operations then fail the way the callers expect.
#include <algorithm>

#include "panel/device/audio_endpoint.h"
#include "panel/device/device_state.h"
#include "panel/device/ext_channel.h"
#include "panel/device/feature_writes.h"
#include "panel/device/hid_channel.h"
#include "panel/device/level_capture.h"
#include "platform/text.h"
#include "tests/contract/contract_env.h"

namespace contract {
namespace {

using platform::Handle;
namespace device = panel::device;

constexpr std::uint16_t kVendor = 0xD47A;
constexpr std::uint16_t kProduct = 0x7A01;

class DeviceContract : public ContractTest {
  protected:
    void SetUp() override {
        ContractTest::SetUp();
        handlesBefore_ = env_->OpenHandles();
        state_.VendorId = kVendor;
        state_.ProductId = kProduct;
        state_.SyncOn = 1;
        state_.OsClass = device::kOsClassVista;
    }
    void TearDown() override {
        state_ = device::DeviceState{};
        if (handlesBefore_ >= 0) {
            EXPECT_EQ(env_->OpenHandles(), handlesBefore_) << "handles left open";
        }
        ContractTest::TearDown();
    }
    long handlesBefore_ = -1;
    device::DeviceState state_;
};

TEST_F(DeviceContract, HidEnumerationListsOnlyOtherDevices) {
    platform::Hid& hid = api().hid;
    std::vector<std::wstring> paths = hid.InterfacePaths();
    for (const std::wstring& path : paths) {
        EXPECT_EQ(platform::text::Upper(path).find(L"VID_D47A"), std::wstring::npos)
            << Narrow(path);
    }
    // Opens every interface that lets itself be opened and reads its attributes.
    EXPECT_FALSE(device::HidOpen(hid, kVendor, kProduct));
}

TEST_F(DeviceContract, HidPathsThatDoNotExistDoNotOpen) {
    EXPECT_EQ(api().hid.Open(L"\\\\?\\hid#vid_d47a&pid_7a01&mi_03#0&0&0&0000#"
                             L"{4d1e55b2-f16f-11cf-88cb-001111000030}"),
              0u);
}

TEST_F(DeviceContract, FeatureWritesWithoutTheDeviceMakeNoReport) {
    platform::Hid& hid = api().hid;
    EXPECT_EQ(device::WriteEqBypass(hid, state_, 1), 1);
    EXPECT_EQ(device::WriteDspEnable(hid, state_, 1), 1);
    EXPECT_EQ(device::WriteFbm(hid, state_, 1), 2);
    EXPECT_EQ(device::WriteLed(hid, state_, 0), 1);
}

TEST_F(DeviceContract, ControlDeviceNamesDoNotOpen) {
    for (const wchar_t* name :
         {L"\\\\.\\Class#Tonebridge&D47A&7A01", L"\\\\.\\Class#Tonebridge&D47A&00", L""}) {
        EXPECT_EQ(api().controlDevices.Open(name), 0u) << Narrow(name);
    }
}

TEST_F(DeviceContract, EveryDriverRequestGivesOneWithoutTheDriver) {
    std::uint32_t value = 7;
    // Before any probe, and after a probe that found nothing.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(device::ExtControlWord(api(), state_, 0, value), 1);
        EXPECT_EQ(device::ExtSetEffect(api(), state_, 2), 1);
        EXPECT_EQ(device::ExtSetVirtual(api(), state_, 0, {}), 1);
        EXPECT_EQ(device::ExtQueryStatus(api(), state_, value), 1);
        if (round == 0) {
            EXPECT_EQ(device::ProbeExtension(api(), state_, kVendor, kProduct), 1);
        }
    }
    EXPECT_EQ(value, 7u);
}

TEST_F(DeviceContract, NoCaptureDeviceBelongsToTheDevice) {
    std::wstring prefix = device::UsbPathPrefix(kVendor, kProduct);
    for (const platform::CaptureDeviceInfo& info : api().audioEndpoints.CaptureDevices()) {
        EXPECT_FALSE(platform::text::Upper(info.interfacePath).starts_with(prefix))
            << Narrow(info.interfacePath);
    }
    EXPECT_EQ(device::FindCaptureDescription(api().audioEndpoints, kVendor, kProduct), L"");
    EXPECT_FALSE(device::FindCaptureEndpoint(api().audioEndpoints, kVendor, kProduct));
}

TEST_F(DeviceContract, EveryMicrophoneOperationGivesOneWithoutAnEndpoint) {
    unsigned percent = 33;
    int flag = 4;
    EXPECT_EQ(device::GetMicVolume(api(), state_, percent), 1);
    EXPECT_EQ(device::SetMicVolume(api(), state_, 50), 1);
    EXPECT_EQ(device::GetMicMute(api(), state_, flag), 1);
    EXPECT_EQ(device::SetMicMute(api(), state_, 1), 1);
    EXPECT_EQ(device::GetMicBoost(api(), state_, flag), 1);
    EXPECT_EQ(device::SetMicBoost(api(), state_, 1), 1);
    EXPECT_EQ(percent, 33u);
    EXPECT_EQ(flag, 4);
    // The mixer path finds no capture device either.
    state_.OsClass = 4;
    EXPECT_EQ(device::GetMicVolume(api(), state_, percent), 0);
    EXPECT_EQ(device::SetMicMute(api(), state_, 1), 0);
}

// Core Audio and DirectSound show the same capture devices: as many active capture endpoints
// as capture devices, each endpoint named like one of them.
TEST_F(DeviceContract, CaptureEndpointsAreTheCaptureDevices) {
    platform::AudioEndpoints& audio = api().audioEndpoints;
    std::vector<std::wstring> descriptions;
    for (const platform::CaptureDeviceInfo& info : audio.CaptureDevices())
        descriptions.push_back(info.description);
    platform::AudioComScope com(audio);
    Handle enumerator = 0;
    platform::HResult created = audio.CreateEnumerator(enumerator);
    EXPECT_EQ(platform::hr::Succeeded(created), enumerator != 0);
    std::vector<Handle> endpoints;
    if (enumerator == 0 ||
        !platform::hr::Succeeded(audio.ActiveCaptureEndpoints(enumerator, endpoints))) {
        EXPECT_TRUE(descriptions.empty()) << "capture devices without Core Audio endpoints";
    }
    EXPECT_EQ(endpoints.size(), descriptions.size());
    for (Handle endpoint : endpoints) {
        std::wstring name;
        EXPECT_TRUE(platform::hr::Succeeded(audio.FriendlyName(endpoint, name)));
        EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), name), descriptions.end())
            << Narrow(name);
        audio.Release(endpoint);
    }
    if (enumerator != 0) audio.Release(enumerator);
}

TEST_F(DeviceContract, MixerIndexPastTheLastDeviceIsRefused) {
    platform::Mixer& mixer = api().mixer;
    Handle h = 1;
    EXPECT_EQ(mixer.Open(mixer.DeviceCount(), h), platform::mm::kBadDeviceId);
    EXPECT_EQ(h, 0u);
}

// The level capture opens exactly where there is a recording device, and a stop leaves
// nothing open once the buffers the reset handed back have come back.
TEST_F(DeviceContract, LevelCaptureOpensWhereThereIsARecordingDevice) {
    const bool recorder = !api().audioEndpoints.CaptureDevices().empty();
    state_.MeterWidth = 12;
    device::StartLevelCapture(api().waveIn, state_, 0);
    EXPECT_EQ(state_.WaveIn != 0, recorder);
    EXPECT_EQ(state_.CaptureBuffers.size(), recorder ? 2u : 0u);
    device::StopLevelCapture(api().waveIn, state_);
    EXPECT_EQ(state_.WaveIn, 0u);
    // Without a window the driver's messages go nowhere: hand each buffer back as they would.
    std::vector<std::pair<Handle, std::uintptr_t>> returned;
    for (const auto& buffer : state_.CaptureBuffers)
        returned.emplace_back(buffer->waveIn, buffer->header);
    for (const auto& [capture, header] : returned)
        EXPECT_EQ(device::OnLevelData(api().waveIn, state_, capture, header, 200), std::nullopt);
    EXPECT_TRUE(state_.CaptureBuffers.empty());
    EXPECT_EQ(state_.MeterWidth, 12);
}

}  // namespace
}  // namespace contract
