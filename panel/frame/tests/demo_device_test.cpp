#include "panel/frame/demo_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "foundation/device_id_group.h"
#include "panel/device/audio_service.h"
#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/frame/panel_keys.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/pages.h"
#include "panel/sound/effects_mic_led.h"
#include "platform/sim/sim_machine.h"
#include "platform/text.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using platform::Handle;
using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
using platform::WinError;
using testing::Install;

// The real machine's service manager and registry: a demo must not call them at all.
class RealServices : public platform::Services {
  public:
    MOCK_METHOD(Handle, OpenManager, (), (override));
    MOCK_METHOD(Handle, Open, (Handle, const std::wstring&), (override));
    MOCK_METHOD(bool, QueryState, (Handle, std::uint32_t&), (override));
    MOCK_METHOD(bool, Control, (Handle, std::uint32_t), (override));
    MOCK_METHOD(bool, Start, (Handle), (override));
    MOCK_METHOD(bool, Close, (Handle), (override));
};

class RealRegistry : public platform::Registry {
  public:
    MOCK_METHOD(WinError, CreateKey, (RegRoot, const std::wstring&, RegView), (override));
    MOCK_METHOD(WinError, OpenKey, (RegRoot, const std::wstring&, RegView), (override));
    MOCK_METHOD(WinError, SetValue,
                (RegRoot, const std::wstring&, RegView, const std::wstring&, const RegValue&),
                (override));
    MOCK_METHOD(WinError, QueryValue,
                (RegRoot, const std::wstring&, RegView, const std::wstring&, RegValue&),
                (override));
    MOCK_METHOD(WinError, DeleteValue, (RegRoot, const std::wstring&, RegView, const std::wstring&),
                (override));
    MOCK_METHOD(WinError, DeleteKey, (RegRoot, const std::wstring&, RegView), (override));
    MOCK_METHOD(WinError, EnumSubkeys,
                (RegRoot, const std::wstring&, RegView, std::vector<std::wstring>&), (override));
    MOCK_METHOD(WinError, EnumValueNames,
                (RegRoot, const std::wstring&, RegView, std::vector<std::wstring>&), (override));
    MOCK_METHOD(WinError, Flush, (RegRoot, const std::wstring&, RegView), (override));
};

TEST(DemoDevice, TheListenSwitchNeverReachesTheRealAudioServiceOrRegistry) {
    platform::sim::SimMachine machine;
    machine.environment().SetProgram(L"C:\\Program Files\\Vyre\\AudioPanel.exe", L"-demo");
    Install(machine);
    ::testing::StrictMock<RealServices> realServices;  // any call fails the test
    ::testing::StrictMock<RealRegistry> realRegistry;
    platform::Platform sim = machine.platform();
    platform::Platform real{sim.files,     sim.profile, realRegistry,       sim.environment,
                            sim.crypto,    sim.system,  sim.deviceList,     sim.shell,
                            sim.resources, sim.hid,     sim.controlDevices, sim.audioEndpoints,
                            sim.mixer,     sim.waveIn,  realServices};
    DemoDevice demo;
    platform::Platform api = demo.Ports(real);
    ui::headless::HeadlessBackend backend(machine.files());
    {
        ui::TApplication app(backend);
        app.SetTitle(L"AudioPanel");
        auto& form = app.CreateForm<TAudioMainForm>(api, PanelOptions{true});
        app.Run();
        device::DeviceState& state = form.State().Device;
        state.VendorId = 0xD47A;  // the demo device, as start-up finds it
        state.ProductId = 0x7A01;
        EXPECT_EQ(device::ApplyListenToDevice(form.Api(), state, true), device::restart::kDone);
    }
    // The demo's own audio service was restarted and its endpoint got the listen values.
    const platform::sim::SimService* audio = demo.Services().Find(L"AudioSrv");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->controls, std::vector<std::uint32_t>{1});  // stop
    EXPECT_EQ(audio->starts, 1u);
    EXPECT_EQ(audio->state, platform::service_state::kRunning);
    RegValue listen;
    ASSERT_EQ(demo.Registry().QueryValue(RegRoot::LocalMachine, DemoDevice::EndpointPropertiesKey(),
                                         RegView::Force64,
                                         L"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},1", listen),
              0u);
    EXPECT_EQ(listen, RegValue::Binary({0x0B, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
}

TEST(DemoDevice, TheDeviceListShowsTheDemoDeviceWhilePlugged) {
    platform::sim::SimMachine machine;
    DemoDevice demo;
    platform::Platform api = demo.Ports(machine.platform());
    EXPECT_TRUE(demo.Device().plugged());

    // The device list shows the device's audio function, as device discovery looks for it.
    platform::Handle list = 0;
    ASSERT_EQ(api.deviceList.GetClassDevs(
                  &platform::devclass::kAudioInterface,
                  platform::digcf::kPresent | platform::digcf::kDeviceInterface, list),
              0u);
    platform::DeviceInfo info;
    ASSERT_EQ(api.deviceList.EnumDeviceInfo(list, 0, info), 0u);
    auto ids = foundation::ReadHardwareIdProperty(api.deviceList, list, info,
                                                  platform::spdrp::kHardwareId);
    ASSERT_TRUE(ids);
    EXPECT_EQ(platform::text::FromUtf16Le(ids->data(), ids->size()).substr(0, 26),
              L"USB\\VID_D47A&PID_7A01&REV_");
    EXPECT_NE(api.deviceList.EnumDeviceInfo(list, 1, info), 0u);  // nothing else
    EXPECT_TRUE(api.deviceList.DestroyDeviceInfoList(list));

    // Its HID interface answers with the chip's IDs.
    platform::Handle hid = api.hid.Open(demo.Device().HidPath());
    ASSERT_NE(hid, 0u);
    platform::HidAttributes attributes;
    ASSERT_TRUE(api.hid.GetAttributes(hid, attributes));
    EXPECT_EQ(attributes.vendorId, 0xD47A);
    EXPECT_EQ(attributes.productId, 0x7A01);
    EXPECT_TRUE(api.hid.Close(hid));

    demo.Device().Unplug();
    ASSERT_EQ(api.deviceList.GetClassDevs(
                  &platform::devclass::kAudioInterface,
                  platform::digcf::kPresent | platform::digcf::kDeviceInterface, list),
              0u);
    EXPECT_NE(api.deviceList.EnumDeviceInfo(list, 0, info), 0u);
    EXPECT_TRUE(api.deviceList.DestroyDeviceInfoList(list));
    EXPECT_EQ(demo.Device().OpenHandles(), 0u);
}

// The panel installed on a simulated machine and started in demo mode, the demo device's
// window messages posted through the headless backend as they are on Windows.
struct DemoPanel {
    DemoPanel() {
        machine.environment().SetProgram(L"C:\\Program Files\\Vyre\\AudioPanel.exe", L"-demo");
        Install(machine);
        demo.ConnectMessages([this](Handle window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
            return backend.PostWindowMessage(window, message, wParam, lParam);
        });
        app.SetTitle(L"AudioPanel");
        form = &app.CreateForm<TAudioMainForm>(api, PanelOptions{true, &demo.Device()});
        app.Run();
    }

    platform::sim::SimMachine machine;
    ui::headless::HeadlessBackend backend{machine.files()};
    DemoDevice demo;
    platform::Platform api = demo.Ports(machine.platform());
    ui::TApplication app{backend};
    TAudioMainForm* form = nullptr;
};

// A demo runs for hours and nothing reads what the virtual chip and driver were sent: they keep
// no log of it, which would otherwise grow with every report.
TEST(DemoDevice, ADemoKeepsNoLogOfItsTraffic) {
    DemoPanel panel;
    EXPECT_GT(panel.demo.Device().chip().reportCount(), 0u);  // the panel's start-up wrote
    EXPECT_TRUE(panel.demo.Device().chip().log().empty());
    EXPECT_TRUE(panel.demo.Device().driver().requests().empty());
    EXPECT_TRUE(panel.demo.Device().driver().opened().empty());
}

// What the chip takes is still seen as it happens: each register write on the debug output.
// One key step up from the flat 60 Hz knob (offset 60 of the EQ travel 120) is offset 59, band
// code 0x435: low byte 0x35 to 0x120, high nibble 0x4 to 0x121.
TEST(DemoDevice, ADemoShowsEachRegisterWriteOnTheDebugOutput) {
    DemoPanel panel;
    const std::wstring started = panel.machine.system().DebugText();
    EXPECT_NE(started.find(L"demo chip: "), std::wstring::npos);  // the start-up's writes
    auto* knob = Find<ui::TImage>(*panel.form, L"EQ60HzSliderImage");
    ASSERT_NE(knob, nullptr);
    ASSERT_TRUE(KnobKey(*panel.form, *knob, ui::vk::kUp));
    const std::wstring stepped = panel.machine.system().DebugText().substr(started.size());
    EXPECT_NE(stepped.find(L"demo chip: 0120=35\ndemo chip: 0121=04\n"), std::wstring::npos)
        << platform::text::ToUtf8(stepped);
    EXPECT_TRUE(panel.demo.Device().chip().log().empty());  // and still nothing is kept
}

TEST(DemoDevice, FilledCaptureBuffersArePostedToThePanelsWindow) {
    DemoPanel panel;
    TAudioMainForm& form = *panel.form;
    DemoDevice& demo = panel.demo;
    const std::size_t held = demo.Device().OpenHandles();  // the kept HID interface
    form.State().Skin.geometry.micProgressLength = 200;
    form.MicProgressImage->SetWidth(0);
    demo.Device().capture().SetSamples({96, 160});  // average distance from silence 32
    device::StartLevelCapture(panel.api.waveIn, form.State().Device, form.Handle());
    ASSERT_NE(form.State().Device.WaveIn, 0u);
    EXPECT_EQ(demo.Device().waveIn().Record(), 1);  // as the recorder thread does
    EXPECT_EQ(form.MicProgressImage->Width(), 0);   // posted, not yet delivered
    panel.backend.ProcessMessages();
    EXPECT_EQ(form.MicProgressImage->Width(), 198);
    EXPECT_TRUE(demo.Device().waveIn().TakeMessages().empty());  // nothing kept aside
    device::StopLevelCapture(panel.api.waveIn, form.State().Device);
    panel.backend.ProcessMessages();  // the buffers the stop handed back come home
    EXPECT_TRUE(form.State().Device.CaptureBuffers.empty());
    EXPECT_EQ(demo.Device().OpenHandles(), held);
}

TEST(DemoDevice, TheRecorderFillsTheBuffersOfACaptureStartedByThePanel) {
    DemoPanel panel;
    TAudioMainForm& form = *panel.form;
    form.State().Skin.geometry.micProgressLength = 200;
    form.MicProgressImage->SetWidth(0);
    panel.demo.Device().capture().SetSamples({96, 160});
    panel.demo.StartRecording();  // sleeps: no capture runs yet
    device::StartLevelCapture(panel.api.waveIn, form.State().Device, form.Handle());
    // The recorder wakes for the started capture and fills a buffer within a few of its 50 ms
    // rounds; the meter follows once the message is delivered.
    for (int i = 0; i < 500 && form.MicProgressImage->Width() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        panel.backend.ProcessMessages();
    }
    EXPECT_EQ(form.MicProgressImage->Width(), 198);
    device::StopLevelCapture(panel.api.waveIn, form.State().Device);
    panel.backend.ProcessMessages();
}

// The levels the meter measured from the next `buffers` recorded buffers (50 ms each).
std::vector<unsigned> Listen(DemoPanel& panel, int buffers) {
    std::vector<unsigned> levels;
    for (int i = 0; i < buffers; ++i) {
        (void)panel.demo.Device().waveIn().Record();  // as the recorder thread does
        panel.backend.ProcessMessages();
        levels.push_back(panel.form->State().Device.Level);
    }
    return levels;
}

unsigned Sum(const std::vector<unsigned>& levels) {
    unsigned sum = 0;
    for (unsigned level : levels)
        sum += level;
    return sum;
}

TEST(DemoDevice, TheDemoMicrophoneHearsAVoiceWhoseLevelTheMicPageControls) {
    DemoPanel panel;
    TAudioMainForm& form = *panel.form;
    shell::OnLabelPageMouseDown(form, 26);  // the Mic page starts the level meter
    ASSERT_NE(form.State().Device.WaveIn, 0u);
    sound::SetMicGain(form, 50);
    const int kBuffers = 60;  // three seconds

    // A voice: it rises and falls, with pauses between its words.
    const std::vector<unsigned> voice = Listen(panel, kBuffers);
    const unsigned loudest = *std::max_element(voice.begin(), voice.end());
    const unsigned quietest = *std::min_element(voice.begin(), voice.end());
    EXPECT_GT(loudest, 0u);
    EXPECT_LT(quietest * 4, loudest);
    EXPECT_GE(std::set<unsigned>(voice.begin(), voice.end()).size(), 5u);
    // Quiet: at half gain the meter stays below half its travel.
    EXPECT_LT(loudest, 64u);

    struct Case {
        const char* name;
        unsigned gain;
        int mute;
        int boost;
        int louder;  // against the voice at half gain: -1 quieter, 0 silent, 1 louder
    };
    const Case cases[] = {{"gain up", 100, 0, 0, 1},
                          {"gain down", 15, 0, 0, -1},
                          {"boost", 50, 0, 1, 1},
                          {"mute", 50, 1, 0, 0},
                          {"mute and boost", 100, 1, 1, 0}};
    const unsigned atHalf = Sum(voice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound::SetMicGain(form, c.gain);
        form.State().MicMute = c.mute;
        (void)sound::SetMicMuteFlag(form);
        form.State().MicBoost = c.boost;
        (void)sound::SetMicBoostFlag(form);
        Listen(panel, 2);  // the buffers recorded before the change
        const unsigned heard = Sum(Listen(panel, kBuffers));
        if (c.louder == 0) {
            EXPECT_EQ(heard, 0u);
        } else if (c.louder > 0) {
            EXPECT_GT(heard, atHalf + atHalf / 2);
        } else {
            EXPECT_LT(heard, atHalf / 2);
        }
    }
    device::StopLevelCapture(panel.api.waveIn, form.State().Device);
    panel.backend.ProcessMessages();
}

TEST(DemoDevice, TheTrayDemoMenuPlugsTheDeviceOutAndIn) {
    DemoPanel panel;
    TAudioMainForm& form = *panel.form;
    ASSERT_NE(form.DemoMenu, nullptr);
    const ui::TMenuItem& items = form.PopupMenu->Items();
    ASSERT_EQ(items.Count(), 5);
    EXPECT_EQ(&items.Item(2), form.ProfileMenu);
    EXPECT_EQ(&items.Item(3), form.DemoMenu);  // before Close
    EXPECT_EQ(&items.Item(4), form.CloseMenu);
    ASSERT_EQ(form.DemoMenu->Count(), 3);
    EXPECT_EQ(form.DeviceActiveLabel->Caption(), L"Device connected");
    struct Step {
        int entry;
        const wchar_t* status;
        int active;
    };
    for (const Step& step : {Step{0, L"No device found", 0}, Step{2, L"Driver not installed", 0},
                             Step{0, L"No device found", 0}, Step{1, L"Device connected", 1}}) {
        form.DemoMenu->Item(step.entry).Click();
        panel.backend.ProcessMessages();  // the device changes arrive as posted messages
        EXPECT_EQ(form.DeviceActiveLabel->Caption(), step.status) << step.entry;
        EXPECT_EQ(form.State().DeviceActive, step.active) << step.entry;
    }
}

TEST(DemoDevice, TheDemoMenuChecksTheDevicesStateAndReachesEveryStateFromEveryOther) {
    DemoPanel panel;
    TAudioMainForm& form = *panel.form;
    ASSERT_NE(form.DemoMenu, nullptr);
    ASSERT_EQ(form.DemoMenu->Count(), 3);
    auto checkedEntry = [&form] {
        int checked = -1;
        for (int i = 0; i < form.DemoMenu->Count(); ++i) {
            if (form.DemoMenu->Item(i).Checked()) checked = checked == -1 ? i : -2;
        }
        return checked;  // -1 none, -2 more than one
    };
    EXPECT_EQ(checkedEntry(), 1);  // started plugged in with its driver
    struct Step {
        int entry;  // 0 unplug, 1 plug in, 2 plug in without the driver
        const wchar_t* status;
        int active;
    };
    // Every change between the three states, each direction once.
    const Step steps[] = {{2, L"Driver not installed", 0}, {1, L"Device connected", 1},
                          {0, L"No device found", 0},      {2, L"Driver not installed", 0},
                          {0, L"No device found", 0},      {1, L"Device connected", 1},
                          {2, L"Driver not installed", 0}};
    for (const Step& step : steps) {
        form.DemoMenu->Item(step.entry).Click();
        panel.backend.ProcessMessages();
        EXPECT_EQ(form.DeviceActiveLabel->Caption(), step.status) << step.entry;
        EXPECT_EQ(form.State().DeviceActive, step.active) << step.entry;
        EXPECT_EQ(checkedEntry(), step.entry);
    }
}

TEST(DemoDevice, OnlyTheDemoArgumentAsksForIt) {
    EXPECT_TRUE(WantsDemo({L"-demo"}));
    EXPECT_TRUE(WantsDemo({L"-start", L"-demo"}));
    EXPECT_FALSE(WantsDemo({L"-start", L"demo"}));
    EXPECT_FALSE(WantsDemo({L"-Demo"}));
    EXPECT_FALSE(WantsDemo({}));
}

}  // namespace
}  // namespace panel::frame
