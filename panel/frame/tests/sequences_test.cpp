// The main window's start-up, shutdown, animation timer and device changes on the installed
// product, observed from outside: the debug trace, the virtual chip's and driver's logs, the
// files and the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "panel/device/ext_channel.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/about_form.h"
#include "panel/shell/pages.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// These are driver request codes as they appear in the virtual driver's request log; the tests
// compare sequences of them.
constexpr std::uint32_t kStatusRequest = 0x00223190;
constexpr std::uint32_t kVirtualRequest = 0x00223140;
constexpr std::uint32_t kControlWordRequest = 0x00223028;
constexpr std::uint32_t kEffectRequest = 0x002230F0;

class SequencesTest : public ::testing::Test {
  protected:
    // Unlike the main-form fixture, device messages are posted to the window as the system would
    // post them, so they wait in the queue until DeliverDeviceChanges processes them.
    SequencesTest() : api(machine.platform()), backend(machine.files()) {
        Install(machine);
        machine.environment().SetProgram(kProgram, L"");
        // The device's window messages arrive as the system posts them.
        machine.device().ConnectMessages([this](platform::Handle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam) {
            return backend.PostWindowMessage(window, message, wParam, lParam);
        });
    }
    // The application is reset explicitly, so the form's shutdown runs while the machine and
    // backend it uses still exist.
    ~SequencesTest() override {
        if (app) app.reset();
    }

    // Start does not call Run; tests that need the window shown call it themselves. Tests reset
    // app before calling Start again, so the old application's shutdown runs before the new one is
    // built.
    void Start() {
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(DefaultTitle(kProgram));
        form = &app->CreateForm<TAudioMainForm>(api, PanelOptions{});
        app->CreateForm<shell::TAboutForm>();
    }
    // The device-change messages the virtual device sent to the window, delivered.
    void DeliverDeviceChanges() { app->ProcessMessages(); }
    // The driver's requests from the n-th on.
    std::vector<std::uint32_t> RequestCodes(std::size_t from = 0) {
        std::vector<std::uint32_t> codes;
        // The result is empty when from is at or beyond the end of the log.
        const auto& requests = machine.device().driver().requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            codes.push_back(requests[i].code);
        return codes;
    }
    // A count taken before an action and passed to RequestCodes gives only the requests that
    // action made.
    std::size_t RequestCount() { return machine.device().driver().requests().size(); }
    platform::sim::VirtualChip& chip() { return machine.device().chip(); }
    MainFormState& state() { return form->State(); }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TAudioMainForm* form = nullptr;
};

TEST_F(SequencesTest, StartUpDecidesTheDeviceStateAndOnlyAnActiveDeviceGetsDriverRequests) {
    struct Case {
        const char* name;
        bool plugged;
        bool driver;
        int deviceActive;
        bool handleHeld;
        const wchar_t* status;
        std::vector<std::uint32_t> requests;  // the start-up's, in order
    };
    // Without a device, no request is sent and no handle is held. Without the driver, start-up
    // holds the HID handle but sends no request. Only the active case sends the six start-up
    // requests.
    const Case cases[] = {
        {"no device", false, true, 0, false, L"No device found", {}},
        {"no driver", true, false, 0, true, L"Driver not installed", {}},
        {"active",
         true,
         true,
         1,
         true,
         L"Device connected",
         // the default profile's effect and layout; status, virtual 7.1 with enable 0, control
         // word; then the default layout sent
         {kEffectRequest, kVirtualRequest, kStatusRequest, kVirtualRequest, kControlWordRequest,
          kVirtualRequest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own machine, so the plug and driver settings do not carry over
        // between cases.
        platform::sim::SimMachine m;
        platform::Platform p = m.platform();
        ui::headless::HeadlessBackend b(m.files());
        Install(m);
        m.environment().SetProgram(kProgram, L"");
        m.device().driver().SetInstalled(c.driver);
        if (c.plugged) m.device().Plug();
        ui::TApplication a(b);
        // CreateForm alone runs the start-up; these checks do not need Run.
        auto& f = a.CreateForm<TAudioMainForm>(p, PanelOptions{});
        EXPECT_EQ(f.State().DeviceActive, c.deviceActive);
        // SyncOn equals DeviceActive in every case.
        EXPECT_EQ(f.State().Device.SyncOn, c.deviceActive);
        EXPECT_EQ(static_cast<bool>(f.State().Device.HidDevice), c.handleHeld);
        EXPECT_EQ(f.DeviceActiveLabel->Caption(), c.status);
        EXPECT_TRUE(f.DeviceActiveLabel->Visible());
        std::vector<std::uint32_t> codes;
        for (const auto& r : m.device().driver().requests())
            codes.push_back(r.code);
        EXPECT_EQ(codes, c.requests);
        if (!c.plugged) {
            EXPECT_TRUE(m.device().chip().log().empty());  // no device traffic
        }
        // The device indicators: in with the active device, out otherwise.
        const auto& skin = f.State().Skin;
        // The indicator shows the skin's down picture when the device is active and its up picture
        // otherwise, taken from the Midnight folder under the application folder.
        EXPECT_EQ(
            Find<ui::TImage>(f, L"DeviceInImage")->GetPicture().fileName,
            f.State().AppFolder + L"Skin\\Midnight\\" +
                skin.Picture(c.deviceActive ? L"DeviceActiveDownImage" : L"DeviceActiveUpImage")
                    .file);
        // The first page, the panel's icon, title and tray hint.
        EXPECT_EQ(f.State().CurrentPage, 1);
        EXPECT_TRUE(Find<ui::TImage>(f, L"Back_EQImage")->Visible());
        EXPECT_FALSE(Find<ui::TImage>(f, L"BeeImage")->Visible());
        // No title was set on this application, so kTitle here comes from the form's construction.
        EXPECT_EQ(a.Title(), kTitle);
        EXPECT_EQ(a.Icon().fileName, std::wstring(kAppFolder) + L"AudioPanel.ico");
    }
}

TEST_F(SequencesTest, TheWindowRegistersForDeviceInterfacesOfEveryClass) {
    Start();
    const auto& registrations = machine.deviceList().Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].window, form->Handle());
    EXPECT_EQ(registrations[0].filter.size, 32u);
    EXPECT_EQ(registrations[0].filter.deviceType, 5u);
    EXPECT_EQ(registrations[0].filter.classGuid, platform::Guid{});
    EXPECT_EQ(registrations[0].flags, 4u);
    // The notification handle returned by the registration is kept in DeviceNotify.
    EXPECT_EQ(state().DeviceNotify, registrations[0].notification);
}

TEST_F(SequencesTest, AMissingRegionCutEndsTheStartWithTheConversionError) {
    const std::wstring config = std::wstring(kAppFolder) + L"AudioConfig.cfg";
    // Writing nullopt removes the RegionCut key from the installed configuration before the panel
    // starts.
    ASSERT_EQ(api.profile.WriteString(L"Skin", L"RegionCut", std::nullopt, config), true);
    ui::TApplication a(backend);
    a.SetTitle(L"AudioPanel");
    // The construction error is shown by RunAudioPanel itself; its return value is not checked.
    RunAudioPanel(a, api, PanelOptions{});
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'' is not a valid integer value.");
    EXPECT_EQ(a.MainForm(), nullptr);
}

TEST_F(SequencesTest, TicksAnimateOnlyAnActiveDeviceAndTheTimerRunsOnlyWhileSomethingMoves) {
    // The no-device pass runs first, because nothing unplugs the device after the second pass
    // plugs it in.
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "no device");
        if (active) machine.device().Plug();
        Start();
        EXPECT_FALSE(form->Timer->Enabled());  // idle: no wake-ups
        auto* speaker = Find<ui::TImage>(*form, L"VirtualLImage");
        const ui::Point before{speaker->Left(), speaker->Top()};
        // Setting RotateCW alone does not start the timer; UpdateMotionTimer has to be called for
        // the timer to be reconsidered.
        state().RotateCW = 1;
        form->UpdateMotionTimer();
        // Without an active device, the timer stays off even though a rotation is requested.
        EXPECT_EQ(form->Timer->Enabled(), active);
        for (int i = 0; i < 30; ++i)
            form->TimerTimer(*form->Timer);
        const ui::Point after{speaker->Left(), speaker->Top()};
        EXPECT_EQ(after != before, active);
        state().RotateCW = 0;
        // One tick with nothing left moving switches the timer off.
        form->TimerTimer(*form->Timer);
        EXPECT_FALSE(form->Timer->Enabled());
        // The application is reset so the next pass's Start builds a fresh one.
        app.reset();
    }
}

TEST_F(SequencesTest, ClosingSavesTheLastStateFirstAndLeavesTheDeviceNeutral) {
    machine.device().Plug();
    Start();
    app->Run();
    // A setting that the neutral state changes: the EQ enabled.
    state().EqEnable = 1;
    // The registers are set to values the neutral state changes, so their final values show what
    // the shutdown wrote.
    chip().SetRegister(0x100, 0x07);
    chip().SetRegister(0x18A, 0x47);
    // Destroying the application runs the shutdown.
    app.reset();
    const std::wstring last = std::wstring(kUserFolder) + L"\\LastProfile.ini";
    const std::wstring line = api.profile.GetString(L"EQ", L"S1", L"", 256, last);
    ASSERT_FALSE(line.empty());
    // The saved line ends in ,1, the EQ enable as it was before the shutdown cleared it, which
    // shows the state is saved before the device is made neutral.
    EXPECT_EQ(line.substr(line.size() - 2), L",1");  // saved before the EQ was switched off
    EXPECT_EQ(chip().Register(0x100), 0x00);         // the DSP control written with 0 last
    EXPECT_EQ(chip().Register(0x129) & 0x90, 0x80);  // bypassed, 3D off
    // 0x47 with only bit 2 kept gives 0x04.
    EXPECT_EQ(chip().Register(0x18A), 0x04);         // 3D path off: only bit 2 kept
    const auto codes = RequestCodes();
    ASSERT_GE(codes.size(), 2u);
    // The shutdown's last two requests are the effect request and then the virtual request, and
    // both leave the driver's values at 0.
    EXPECT_EQ(codes[codes.size() - 2], kEffectRequest);
    EXPECT_EQ(codes.back(), kVirtualRequest);
    EXPECT_EQ(machine.device().driver().effect(), 0u);
    EXPECT_EQ(machine.device().driver().virtualEnable(), 0u);
    // The shutdown closes every device handle.
    EXPECT_EQ(machine.device().OpenHandles(), 0u);
}

TEST_F(SequencesTest, ArrivalsAndRemovalsFollowTheDevice) {
    machine.device().driver().SetInstalled(false);
    Start();
    app->Run();
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"No device found");

    // Plugged in without the driver: NoDriver, the handle not kept.
    machine.device().Plug();
    DeliverDeviceChanges();
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"Driver not installed");
    // On arrival without a driver the handle is released, although start-up without a driver keeps
    // it, as the first test shows.
    EXPECT_FALSE(state().Device.HidDevice);
    EXPECT_EQ(state().DeviceActive, 0);
    EXPECT_NE(machine.system().DebugText().find(L"DeviceArrival undrive"), std::wstring::npos);

    // Out, the driver installed, in again: Active, and only the LED is written to the chip.
    machine.device().Unplug();
    DeliverDeviceChanges();
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"No device found");
    machine.device().driver().SetInstalled(true);
    // The chip log and the request count are reset before the plug, so only the arrival's traffic
    // is checked.
    chip().ClearLog();
    const std::size_t before = RequestCount();
    machine.device().Plug();
    DeliverDeviceChanges();
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"Device connected");
    EXPECT_TRUE(state().Device.HidDevice);
    EXPECT_EQ(state().DeviceActive, 1);
    EXPECT_EQ(state().Device.SyncOn, 1);
    EXPECT_TRUE(chip().RegisterWrites().empty());  // no EQ, 3D or DSP register
    EXPECT_FALSE(chip().log().empty());            // the LED's pins
    // The arrival sends three requests, against start-up's six: no effect request first and no
    // layout sent at the end.
    EXPECT_EQ(RequestCodes(before),
              (std::vector<std::uint32_t>{kStatusRequest, kVirtualRequest, kControlWordRequest}));
    // The virtual request is sent with enable 0, as it is at start-up.
    EXPECT_EQ(machine.device().driver().virtualEnable(), 0u);
    EXPECT_NE(machine.system().DebugText().find(L"DeviceArrival drivein"), std::wstring::npos);

    // Removed: Inactive, the handle dropped.
    machine.device().Unplug();
    DeliverDeviceChanges();
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"No device found");
    EXPECT_FALSE(state().Device.HidDevice);
    EXPECT_EQ(state().DeviceActive, 0);
    EXPECT_EQ(machine.device().OpenHandles(), 0u);
}

// Each case presses a page caption by its tag, then unplugs and replugs the device; that page must
// come back with its controls shown and the other pages' controls hidden.
TEST_F(SequencesTest, AfterTheDeviceReturnsThePageShownBeforeIsShownAgain) {
    struct Case {
        const char* name;
        int pageTag;  // the page caption pressed
        const wchar_t* shown[2];
        const wchar_t* hidden[4];
        bool meterRuns;
    };
    const Case cases[] = {
        {"Effect",
         25,
         {L"EffectButtonNonImage", L"EffectNonLabel"},
         {L"MicBoostImage", L"MicMuteImage", L"MicBoostLabel", L"EQ60HzSliderImage"},
         false},
        {"EQ",
         23,
         {L"EQ60HzSliderImage", L"EQEQENLabel"},
         {L"MicBoostImage", L"MicMuteImage", L"EffectButtonNonImage", L"MicBoostLabel"},
         false},
        {"Mic",
         26,
         {L"MicBoostImage", L"MicBoostLabel"},
         {L"EffectButtonNonImage", L"EQ60HzSliderImage", L"EffectNonLabel", L"EQEQENLabel"},
         true},
    };
    machine.device().Plug();
    Start();
    app->Run();
    // The cases run in order on one panel, so each one starts from the previous case's page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::OnLabelPageMouseDown(*form, c.pageTag);
        machine.device().Unplug();
        DeliverDeviceChanges();
        machine.device().Plug();
        DeliverDeviceChanges();
        // The ASSERT stops the case if the re-arrival did not make the device active.
        ASSERT_EQ(state().DeviceActive, 1);
        for (const wchar_t* name : c.shown) {
            // The cast gives null for a name that is not a control, and the ASSERT catches that.
            auto* control = dynamic_cast<ui::TControl*>(form->FindComponent(name));
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->Visible()) << name;
        }
        for (const wchar_t* name : c.hidden) {
            auto* control = dynamic_cast<ui::TControl*>(form->FindComponent(name));
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->Visible()) << name;
        }
        // The level meter records again only when the Mic page is back.
        EXPECT_EQ(state().Device.WaveIn != 0, c.meterRuns);
    }
}

TEST_F(SequencesTest, AnArrivalThatEndsWithoutTheDeviceHeldLeavesNoHandleOpen) {
    struct Case {
        const char* name;
        bool driver;
        bool interfaceOpens;
        const wchar_t* status;
    };
    const Case cases[] = {
        {"no driver", false, true, L"Driver not installed"},
        {"the HID interface does not open", true, false, L"No device found"},
    };
    // One running panel serves both cases, and each case unplugs the device at its end so the next
    // one plugs in afresh.
    Start();
    app->Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.device().driver().SetInstalled(c.driver);
        // Only the device's own HID interface is set to open or fail; other interfaces are left as
        // they are.
        for (auto& item : machine.device().hid().interfaces())
            if (item.path == machine.device().HidPath()) item.opens = c.interfaceOpens;
        machine.device().Plug();
        DeliverDeviceChanges();
        EXPECT_EQ(form->DeviceActiveLabel->Caption(), c.status);
        EXPECT_FALSE(state().Device.HidDevice);
        // In both cases everything opened during the arrival has been closed again.
        EXPECT_EQ(machine.device().OpenHandles(), 0u);
        machine.device().Unplug();
        DeliverDeviceChanges();
    }
}

// A DEV_BROADCAST_DEVICEINTERFACE_W record as the system delivers it.
std::vector<std::uint8_t> Record(const platform::Guid& g, const std::wstring& path) {
    // The record is built little-endian: a 4-byte total size, a 4-byte device type, 4 reserved
    // zero bytes, the 16-byte GUID, and then the UTF-16 path with its terminating zero.
    std::vector<std::uint8_t> r;
    // put appends the low n bytes of v, lowest byte first.
    auto put = [&r](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            r.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The size is 28 bytes of fixed fields plus 2 bytes for each character and for the terminator;
    // for L"COM3" that is 28 + 2·5 = 38.
    put(static_cast<std::uint32_t>(28 + 2 * (path.size() + 1)), 4);
    // This device type is the same one the window's registration filter carries.
    put(5, 4);
    put(0, 4);
    put(g.data1, 4);
    put(g.data2, 2);
    put(g.data3, 2);
    r.insert(r.end(), g.data4.begin(), g.data4.end());
    for (wchar_t c : path)
        put(static_cast<std::uint32_t>(c), 2);
    put(0, 2);
    return r;
}

TEST_F(SequencesTest, UnrelatedArrivalsAndRemovalsChangeNothing) {
    const platform::Guid hid{
        0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    const platform::Guid usb{
        0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
    // Absent device, a stick plugged in: the search runs again and finds nothing. A path far
    // longer than 255 characters is read without overrun.
    Start();
    // The path has 600 characters after its prefix, far more than 255.
    const auto stick = Record(usb, L"\\\\?\\USB#VID_0781&PID_5567#" + std::wstring(600, L'7'));
    // The record's address is passed as lParam, the way the system delivers it.
    form->Perform(ui::msg::kDeviceChange, 0x8000, reinterpret_cast<std::intptr_t>(stick.data()));
    // The two arrival markers appear next to each other in the debug text.
    EXPECT_NE(machine.system().DebugText().find(L"DeviceArrival1DeviceArrival2"),
              std::wstring::npos);
    EXPECT_EQ(state().DeviceActive, 0);
    EXPECT_FALSE(state().Device.HidDevice);
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"No device found");
    // The application is reset before the device is plugged and a new panel is started.
    app.reset();

    // Present and active: another HID device removed, or a record that is no device interface.
    machine.device().Plug();
    Start();
    ASSERT_EQ(state().DeviceActive, 1);
    const auto mouse = Record(hid, L"\\\\?\\hid#vid_045e&pid_0040#6&2b1a7c3d&0&0000#{4d1e55b2}");
    // The removal of some other HID device must leave the held handle alone.
    form->Perform(ui::msg::kDeviceChange, 0x8004, reinterpret_cast<std::intptr_t>(mouse.data()));
    auto port = Record(usb, L"COM3");
    // Byte 4 is the low byte of the device type, so this changes the record's type while keeping
    // the rest of it.
    port[4] = 3;  // DBT_DEVTYP_PORT
    form->Perform(ui::msg::kDeviceChange, 0x8004, reinterpret_cast<std::intptr_t>(port.data()));
    EXPECT_EQ(state().DeviceActive, 1);
    EXPECT_TRUE(state().Device.HidDevice);
    EXPECT_EQ(form->DeviceActiveLabel->Caption(), L"Device connected");
}

}  // namespace
}  // namespace panel::frame

namespace panel::frame {
namespace {

// Adds mouse helpers to the sequences fixture; positions are worked out in form coordinates and
// converted to screen coordinates for the backend.
class DragTest : public SequencesTest {
  protected:
    ui::Point Centre(const ui::TControl& control) {
        const ui::Rect r = control.FormRect();
        return form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // A drag is a press at the control's centre, a move halfway, a move to the end and a release
    // there; the halves truncate toward zero, so a dx of 5 moves 2 first.
    void Drag(const ui::TControl& control, int dx, int dy) {
        const ui::Point from = Centre(control);
        backend.Press(from);
        backend.Move({from.x + dx / 2, from.y + dy / 2});
        backend.Move({from.x + dx, from.y + dy});
        backend.Release({from.x + dx, from.y + dy});
    }
};

TEST_F(DragTest, AnEqKnobDraggedFarPinsAtTheEndsOfItsTravel) {
    machine.device().Plug();
    Start();
    app->Run();
    auto* knob = Find<ui::TImage>(*form, L"EQ60HzSliderImage");
    struct Case {
        int dy;
        int top;  // from the EQ top
        int band;
    };
    // Dragging 400 up pins the knob at the EQ top with the band at 4095, and dragging 800 down
    // pins it eqTravel below the top with the band at 0.
    for (const Case& c : {Case{-400, 0, 4095}, Case{+800, state().Skin.geometry.eqTravel, 0}}) {
        Drag(*knob, 0, c.dy);
        EXPECT_EQ(knob->Top(), state().Skin.geometry.eqTop + c.top) << c.dy;
        EXPECT_EQ(state().Device.CurrentEq.band[0], c.band) << c.dy;
        EXPECT_EQ(state().SliderOffsets[0][0], c.top) << c.dy;
        // Dragging is back to 0 after each release.
        EXPECT_EQ(state().Dragging, 0);
    }
    EXPECT_FALSE(chip().RegisterWrites().empty());
}

TEST_F(DragTest, APressOnABarAboveOrBelowItsKnobBringsTheKnobsMiddleThere) {
    struct Case {
        int pageTag;
        const wchar_t* knob;
        const wchar_t* bar;
        int slack;  // the Mic knob settles on the microphone's volume step nearest the press
    };
    const Case cases[] = {{23, L"EQ60HzSliderImage", L"EQ60HzBarImage", 0},
                          {23, L"EQ12000HzSliderImage", L"EQ12000HzBarImage", 0},
                          {26, L"MicSliderImage", L"MicBarImage", 4}};
    machine.device().Plug();
    Start();
    app->Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.knob);
        shell::OnLabelPageMouseDown(*form, c.pageTag);
        auto* knob = Find<ui::TImage>(*form, c.knob);
        auto* bar = Find<ui::TImage>(*form, c.bar);
        ASSERT_NE(knob, nullptr);
        ASSERT_NE(bar, nullptr);
        const int x = (bar->FormRect().left + bar->FormRect().right) / 2;
        // Each press lands 30 above or below the knob's current middle, and the knob's top should
        // move by the same amount: -30, +30, +30, -30.
        for (const int step : {-30, +30, +30, -30}) {
            const int y = knob->FormRect().top + knob->Height() / 2 + step;
            const int expectedTop = knob->Top() + step;
            const ui::Point at = form->ClientToScreen({x, y});
            // The press and the release are at the same point, with no move in between.
            backend.Press(at);
            backend.Release(at);
            // The EQ knobs must land exactly, while the Mic knob may be off by up to 4.
            EXPECT_LE(std::abs(knob->Top() - expectedTop), c.slack)
                << (step < 0 ? "above: " : "below: ") << knob->Top() << " for " << expectedTop;
        }
    }
}

TEST_F(DragTest, WithoutADeviceAPressOnAKnobWarnsAndNothingMoves) {
    Start();
    app->Run();
    auto* knob = Find<ui::TImage>(*form, L"EQ300HzSliderImage");
    const int top = knob->Top();
    // The boxes are counted before the drag, so the box read afterwards is the warning the drag
    // caused.
    const std::size_t boxes = backend.MessageBoxes().size();
    Drag(*knob, 0, -60);
    EXPECT_EQ(knob->Top(), top);
    ASSERT_GT(backend.MessageBoxes().size(), boxes);
    EXPECT_EQ(backend.MessageBoxes()[boxes].caption, kTitle);
    EXPECT_EQ(state().Dragging, 0);
}

}  // namespace
}  // namespace panel::frame

namespace panel::frame {
namespace {

class BeepTest : public SequencesTest {
  protected:
    // The eight speaker images are read in a fixed order, so two readings can be compared element
    // by element.
    std::vector<ui::Point> SpeakerPlaces() {
        std::vector<ui::Point> places;
        for (const wchar_t* name :
             {L"VirtualLImage", L"VirtualRImage", L"VirtualCImage", L"VirtualSUBImage",
              L"VirtualLSImage", L"VirtualRSImage", L"VirtualLBImage", L"VirtualRBImage"}) {
            auto* image = Find<ui::TImage>(*form, name);
            places.push_back({image->Left(), image->Top()});
        }
        return places;
    }
    ui::TCheckBox& Box() { return *Find<ui::TCheckBox>(*form, L"BeeCheckBox"); }
};

TEST_F(BeepTest, CheckingAndUncheckingAtOnceLeavesEverySpeakerWhereItWas) {
    machine.device().Plug();
    Start();
    app->Run();
    const auto places = SpeakerPlaces();
    // The speaker records are copied before the box is checked, so their angles can be compared
    // after it is unchecked.
    const auto records = state().Speakers;
    Box().SetChecked(true);
    EXPECT_TRUE(Find<ui::TImage>(*form, L"BeeImage")->Visible());
    EXPECT_TRUE(Find<ui::TTimer>(*form, L"BeeTimer")->Enabled());
    EXPECT_TRUE(Find<ui::TTimer>(*form, L"BeePlayTimer")->Enabled());
    EXPECT_NE(SpeakerPlaces(), places);  // all at the bee
    Box().SetChecked(false);
    // Placed from the restored records: where they were, but for the pixel that placing a
    // picture from its kept angle and distance may drop.
    const auto back = SpeakerPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_LE(std::abs(back[i].x - places[i].x), 1) << i;
        EXPECT_LE(std::abs(back[i].y - places[i].y), 1) << i;
    }
    EXPECT_FALSE(Find<ui::TImage>(*form, L"BeeImage")->Visible());
    EXPECT_FALSE(Find<ui::TTimer>(*form, L"BeeTimer")->Enabled());
    // The kept angles are one degree lower, as the rotation step leaves them.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_NEAR(state().Speakers[i].angle, records[i].angle - 0.017453277777777776, 1e-6);
}

TEST_F(BeepTest, TheBeeAndTheSpeakersCircleTogetherAndTheDriverHearsThem) {
    machine.device().Plug();
    Start();
    app->Run();
    Box().SetChecked(true);
    // The requests are counted after the box is checked, so the comparison below counts only the
    // steps' requests.
    const std::size_t requests = machine.device().driver().requests().size();
    auto* bee = Find<ui::TImage>(*form, L"BeeImage");
    auto* centre = Find<ui::TImage>(*form, L"VirtualCImage");
    for (int i = 0; i < 45; ++i)
        form->StepBee();
    // After 45 steps, one driver request each, the centre speaker sits exactly on the bee.
    EXPECT_EQ(centre->Left(), bee->Left());
    EXPECT_EQ(centre->Top(), bee->Top());
    EXPECT_EQ(machine.device().driver().requests().size(), requests + 45);
    // Unchecking the box switches the bee timer off, as the previous test shows.
    Box().SetChecked(false);
}

TEST_F(BeepTest, AMissingSoundShowsTheMediaErrorAndLeavesTheTimersOff) {
    ASSERT_EQ(machine.files().Delete(std::wstring(kAppFolder) + L"bee.wav"), 0u);
    Start();
    app->Run();
    app->Guard([&] { Box().SetChecked(true); });  // as the click's handler runs
    EXPECT_FALSE(backend.MessageBoxes().empty());
    // The bee is still shown and the speakers still gather at it, but the bee timer stays off.
    EXPECT_TRUE(Find<ui::TImage>(*form, L"BeeImage")->Visible());
    EXPECT_FALSE(Find<ui::TTimer>(*form, L"BeeTimer")->Enabled());
    const auto atBee = SpeakerPlaces();
    app->Guard([&] { Box().SetChecked(false); });
    EXPECT_NE(SpeakerPlaces(), atBee);  // restored
}

}  // namespace
}  // namespace panel::frame

namespace panel::frame {
namespace {

TEST_F(DragTest, ASpeakerFollowsTheCursorAndTheDriverHearsEachMove) {
    machine.device().Plug();
    Start();
    app->Run();
    // Page 4 shows the speakers; the ASSERT below checks that the centre one is visible.
    shell::ShowPage(*form, 4);
    auto* centre = Find<ui::TImage>(*form, L"VirtualCImage");
    ASSERT_TRUE(centre->Visible());
    const ui::Point start{centre->Left(), centre->Top()};
    const std::size_t requests = machine.device().driver().requests().size();
    // A drag of (6,4) moves halfway to (3,2) and then to (6,4), and each move sends one virtual
    // request.
    Drag(*centre, 6, 4);
    EXPECT_EQ(centre->Left(), start.x + 6);
    EXPECT_EQ(centre->Top(), start.y + 4);
    EXPECT_EQ(RequestCodes(requests),
              (std::vector<std::uint32_t>{kVirtualRequest, kVirtualRequest}));  // one per move
    // A drag far outside the stage circle is refused as a whole.
    Drag(*centre, 2000, 2000);
    // Neither the halfway move of (1000,1000) nor the final move shifts the speaker from where the
    // first drag left it.
    EXPECT_EQ(centre->Left(), start.x + 6);
    EXPECT_EQ(centre->Top(), start.y + 4);
}

}  // namespace
}  // namespace panel::frame
