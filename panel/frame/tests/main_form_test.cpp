/*
 * Tests the panel's main window as the program entry builds it, on a simulated machine with the
 * product installed and a headless UI backend. The tests cover the state set at construction,
 * single-instance handling through a named mutex, and command-line requests passed to a panel that
 * is already running. They also cover the window's responses to mouse, tray, broadcast,
 * device-change and wave-in messages. The fixture owns one machine, its platform view and the
 * backend, and Start sets the command line before it creates the main form and then About. Tests
 * that need a second, independent instance build their own machine, platform and backend inside
 * the test body.
 */
#include <gtest/gtest.h>

#include "panel/commands/request_record.h"
#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

class MainFormTest : public ::testing::Test {
  protected:
    // api and backend are both built from machine, which is declared before them so it exists
    // first; Install puts the product on the machine before any test creates a form.
    MainFormTest() : api(machine.platform()), backend(machine.files()) { Install(machine); }

    // The panel as the program entry starts it (without the message loop).
    std::unique_ptr<ui::TApplication> Start(const std::wstring& arguments = L"",
                                            PanelOptions options = {}) {
        // The command line is set before the form is created, so the form's construction and its
        // Run see these arguments.
        machine.environment().SetProgram(kProgram, arguments);
        auto app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(DefaultTitle(kProgram));
        // The application owns the form; form only points at it and is valid while the returned
        // application lives.
        form = &app->CreateForm<TAudioMainForm>(api, options);
        app->CreateForm<shell::TAboutForm>();
        return app;
    }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    // Non-owning, and overwritten by each Start; it dangles once the application from Start is
    // destroyed.
    TAudioMainForm* form = nullptr;
};

TEST_F(MainFormTest, ConstructionSetsTheFolderTheExitMessageAndTheWindow) {
    auto app = Start();
    EXPECT_EQ(form->State().AppFolder, L"C:\\Program Files\\Vyre\\");
    EXPECT_EQ(form->State().ExitMessage, machine.system().RegisterMessage(L"WM_VYRE7AXXAPP_EXIT"));
    EXPECT_EQ(form->State().Device.OsClass, 6);  // the machine runs Windows 10
    EXPECT_EQ(form->State().LedOn, 1);
    EXPECT_EQ(form->State().AlphaLinkMode, -1);
    EXPECT_EQ(form->State().CurrentPage, 1);
    EXPECT_EQ(form->GetBorderStyle(), ui::BorderStyle::None);
    EXPECT_EQ(form->ClientWidth(), 800);
    EXPECT_EQ(form->ClientHeight(), 500);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_EQ(Find<ui::TImage>(*form, L"CloseImage")->Tag(), 0);
    EXPECT_EQ(Find<ui::TImage>(*form, L"EQ60HzBarImage")->Tag(), 129);
    EXPECT_EQ(form->Timer->Interval(), 20u);
    EXPECT_FALSE(form->Timer->Enabled());  // idle: nothing moves
}

TEST_F(MainFormTest, TheFirstInstanceKeepsTheMutexAndShows) {
    auto app = Start();
    app->Run();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(backend.ApplicationWindowText(), kTitle);
}

TEST_F(MainFormTest, ASecondInstanceRestoresTheFirstAndEndsWithoutShowing) {
    struct Case {
        bool firstIconic;
        std::vector<std::wstring> calls;
    };
    // With an iconic first instance, one restore call is made; with a non-iconic one, it is
    // brought to the top and to the foreground instead.
    for (const Case& c : {Case{true, {L"ShowWindow(Restore)"}},
                          Case{false, {L"BringWindowToTop", L"SetForegroundWindow"}}}) {
        // Each case uses its own machine, platform and backend, so the fixture's machine holds no
        // mutex or window that would interfere.
        platform::sim::SimMachine m;
        platform::Platform p = m.platform();
        ui::headless::HeadlessBackend b(m.files());
        Install(m);
        m.environment().SetProgram(kProgram, L"");
        // The held mutex under kTitle stands for the running panel, and AddOtherWindow gives the
        // backend that panel's application window, with its class and title, for the new form to
        // act on.
        auto held = m.system().CreateNamedMutex(kTitle);  // the first instance
        const std::uintptr_t first = b.AddOtherWindow(L"TApplication", kTitle, c.firstIconic);
        {
            ui::TApplication app(b);
            app.SetTitle(L"AudioPanel");
            auto& second = app.CreateForm<TAudioMainForm>(p, PanelOptions{});
            app.Run();
            EXPECT_FALSE(second.Visible());
            EXPECT_TRUE(app.Terminated());
            // Unlike the first instance, whose application window reads kTitle, this one never
            // gets a title.
            EXPECT_EQ(b.ApplicationWindowText(), L"");
        }
        std::vector<std::wstring> calls;
        // Every window call must target the first instance's window; only the call names are then
        // compared, in order.
        for (const auto& call : b.WindowCalls()) {
            EXPECT_EQ(call.window, first);
            calls.push_back(call.call);
        }
        EXPECT_EQ(calls, c.calls);
        // Its window is still destroyed the normal way, so its shutdown runs.
        EXPECT_NE(m.system().DebugText().find(L"==> TAudioMainForm::FormDestroy\n"),
                  std::wstring::npos);
    }
}

TEST_F(MainFormTest, ARequestForARunningPanelGoesToItBeforeAnyStartUp) {
    // A panel runs: it holds the mutex of its title and has its application window.
    machine.device().Plug();
    auto held = machine.system().CreateNamedMutex(kTitle);
    const std::uintptr_t first = backend.AddOtherWindow(L"TApplication", kTitle, false);
    // The profile is given as a relative name; the forwarded request carries it resolved against
    // the current folder, as checked below.
    machine.environment().SetProgram(kProgram, L"-effect Bathroom -profile game.ini");
    ui::TApplication app(backend);
    // The return value is 0 even though this instance only forwards the request and ends.
    EXPECT_EQ(RunAudioPanel(app, api, PanelOptions{}), 0);

    EXPECT_EQ(app.MainForm(), nullptr);  // no window of its own, so no start-up or shutdown
    // An empty chip trace shows that this instance never talked to the plugged device.
    EXPECT_TRUE(machine.device().chip().Trace().empty());
    EXPECT_EQ(machine.system().DebugText().find(L"StartUp"), std::wstring::npos);
    // The first instance receives exactly one window call and one data copy holding the encoded
    // request.
    ASSERT_EQ(backend.WindowCalls().size(), 1u);
    EXPECT_EQ(backend.WindowCalls()[0].window, first);
    ASSERT_EQ(backend.CopiedData().size(), 1u);
    // DecodeRequest parses the raw copied bytes; ASSERT_TRUE stops the test if they do not form a
    // request.
    const auto request =
        commands::DecodeRequest(backend.CopiedData()[0].data(), backend.CopiedData()[0].size());
    ASSERT_TRUE(request);
    // The effect named Bathroom on the command line arrives as effect number 3.
    EXPECT_EQ(request->effect, 3);
    EXPECT_EQ(request->profile, L"C:\\Users\\user\\game.ini");  // from its current folder
}

TEST_F(MainFormTest, ARequestWithoutARunningPanelStartsThePanelWithIt) {
    machine.device().Plug();
    // With no mutex and no other panel window, this instance applies the request itself: -preset 3
    // becomes its current preset and nothing is copied anywhere.
    machine.environment().SetProgram(kProgram, L"-preset 3");
    ui::TApplication app(backend);
    app.SetTitle(DefaultTitle(kProgram));
    EXPECT_EQ(RunAudioPanel(app, api, PanelOptions{}), 0);
    ASSERT_NE(app.MainForm(), nullptr);
    EXPECT_TRUE(backend.CopiedData().empty());
    EXPECT_EQ(static_cast<TAudioMainForm*>(app.MainForm())->State().CurrentPreset, 3);
}

TEST_F(MainFormTest, StartArgumentMinimisesAndHidesOnEveryActivation) {
    auto app = Start(L"-start");
    app->Run();
    EXPECT_TRUE(app->Minimized());
    EXPECT_FALSE(backend.ApplicationWindowVisible());
    // The window is restored and shown by hand, then deactivated and activated again; the
    // activation must minimise and hide it once more.
    app->Restore();
    backend.ShowApplicationWindow(ui::ShowCommand::Show);
    form->ActivatedBySystem(false);
    form->ActivatedBySystem(true);
    EXPECT_TRUE(app->Minimized());
    EXPECT_FALSE(backend.ApplicationWindowVisible());
}

TEST_F(MainFormTest, TheStartArgumentIsFoundAsACaseSensitiveSubstring) {
    // -starter contains -start, so the substring search still finds it.
    auto app = Start(L"-starter");
    app->Run();
    EXPECT_TRUE(app->Minimized());
    // A separate machine is used for the -Start case, because the fixture's panel is already
    // running.
    platform::sim::SimMachine m;
    platform::Platform p = m.platform();
    ui::headless::HeadlessBackend b(m.files());
    Install(m);
    m.environment().SetProgram(kProgram, L"-Start");  // case-sensitive
    ui::TApplication other(b);
    other.SetTitle(L"Other");
    other.CreateForm<TAudioMainForm>(p, PanelOptions{});
    other.Run();
    EXPECT_FALSE(other.Minimized());
}

TEST_F(MainFormTest, BackgroundPressesMoveTheWindowOrCloseIt) {
    auto app = Start();
    app->Run();
    // A point where the background picture is the top control.
    ui::Point background{-1, -1};
    for (int y = 40; y < 460 && background.x < 0; y += 5) {  // inside the outline
        for (int x = 40; x < 760 && background.x < 0; x += 5) {
            if (form->ControlAtPos({x, y}, false) == form->MainFormImage) background = {x, y};
        }
    }
    // This fails if the skin leaves no background showing in that area.
    ASSERT_GE(background.x, 0);
    const ui::Point origin = form->ClientToScreen(background);
    // A left press on the background releases the mouse capture, sends one system command and
    // processes messages once, in that order.
    backend.Press(origin);
    EXPECT_EQ(backend.ReleaseCaptureCalls(), 1);
    EXPECT_EQ(backend.SysCommands(), std::vector<std::uintptr_t>{0xF012});
    EXPECT_EQ(backend.ProcessMessagesCalls(), 1);
    // The left release does not close the panel; a right click on the same point ends the
    // application.
    backend.Release(origin);
    EXPECT_FALSE(app->Terminated());
    backend.Click(origin, ui::MouseButton::Right);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(MainFormTest, TheExitMessageClosesThePanelAndItsShutdownRuns) {
    auto app = Start();
    app->Run();
    // A registered message other than the exit message is ignored.
    backend.Broadcast(machine.system().RegisterMessage(L"Some other message"), 0, 0);
    EXPECT_FALSE(app->Terminated());
    backend.Broadcast(form->State().ExitMessage, 0, 0);
    EXPECT_TRUE(app->Terminated());
    // Destroying the application destroys the form, whose FormDestroy writes its marker to the
    // debug text.
    app.reset();
    EXPECT_NE(machine.system().DebugText().find(L"==> TAudioMainForm::FormDestroy\n"),
              std::wstring::npos);
}

TEST_F(MainFormTest, EveryDeviceChangeRequestIsGranted) {
    auto app = Start();
    // A query to remove a device (DBT_QUERYREMOVE) is answered TRUE, as is every other event.
    for (std::uintptr_t event : {0x8001u, 0x8000u, 0x8004u, 0x0007u})
        EXPECT_EQ(form->Perform(ui::msg::kDeviceChange, event, 0), 1) << event;
}

TEST_F(MainFormTest, FilledCaptureBuffersMoveTheLevelMeter) {
    machine.device().Plug();
    machine.device().capture().SetSamples({96, 160});  // average distance from silence 32
    auto app = Start();
    device::DeviceState& device = form->State().Device;
    // The meter's full length is fixed at 200, so the expected widths do not depend on the skin.
    form->State().Skin.geometry.micProgressLength = 200;
    form->MicProgressImage->SetWidth(0);
    // deliver hands every wave-in message the virtual device queued to the form as a wave-in data
    // message, with the buffer header passed as lParam.
    auto deliver = [&] {
        for (const auto& m : machine.device().waveIn().TakeMessages())
            form->Perform(ui::msg::kWimData, m.waveIn, static_cast<std::intptr_t>(m.header));
    };
    deliver();  // the buffers of the start-up's microphone read-back come home
    // The width is reset after the start-up read-back, so only buffers from the capture started
    // below are measured.
    form->MicProgressImage->SetWidth(0);
    // The handles are counted after start-up, so the final check shows the capture closed every
    // handle it opened.
    const std::size_t handlesBefore = machine.OpenHandles();  // the mutex, the HID interface
    device::StartLevelCapture(api.waveIn, device, form->Handle());
    ASSERT_NE(device.WaveIn, 0u);
    ASSERT_EQ(machine.device().waveIn().Record(), 1);
    deliver();
    EXPECT_EQ(form->MicProgressImage->Width(), 198);
    ASSERT_EQ(machine.device().waveIn().Record(), 1);  // the buffer was queued again

    // Silence is 128, since 96 and 160 are each 32 away from it; samples of 128 give a distance of
    // 0, so the meter drops to 0.
    machine.device().capture().SetSamples({128});
    ASSERT_EQ(machine.device().waveIn().Record(), 1);
    deliver();
    EXPECT_EQ(form->MicProgressImage->Width(), 0);

    device::StopLevelCapture(api.waveIn, device);
    deliver();  // buffers handed back by the stop are not measured
    EXPECT_EQ(form->MicProgressImage->Width(), 0);
    EXPECT_EQ(machine.OpenHandles(), handlesBefore);
}

TEST_F(MainFormTest, CloseMinimiseAndTheTrayMenusClose) {
    auto app = Start();
    app->Run();
    // Close does not end the program; it minimises the panel to the tray.
    form->CloseImageClick(*form);
    EXPECT_TRUE(app->Minimized());
    EXPECT_FALSE(backend.ApplicationWindowVisible());  // in the tray, no taskbar button
    // A double click on the tray icon restores the panel.
    backend.TrayMessage(ui::msg::kLButtonDblClk);
    EXPECT_FALSE(app->Minimized());
    form->MinimizeImageClick(*form);
    EXPECT_TRUE(app->Minimized());
    EXPECT_FALSE(backend.ApplicationWindowVisible());  // the tray hides it on every minimise
    // The Close item, picked from the tray menu that a right-button release on the icon brings up,
    // ends the application.
    backend.ChooseMenuItem(form->CloseMenu);
    backend.TrayMessage(ui::msg::kRButtonUp);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(MainFormTest, AnErrorDuringConstructionIsShownAndTheProgramEnds) {
    machine.environment().SetProgram(kProgram, L"");
    ui::TApplication app(backend);
    // The constructor throws after the base constructor has run, with the same conversion error
    // that a missing RegionCut produces in the sequences tests.
    struct Failing : TAudioMainForm {
        Failing(ui::TComponent& a, platform::Platform& p) : TAudioMainForm(a, p, {}) {
            throw ui::Error(ui::ErrorKind::Conversion, L"'' is not a valid integer value");
        }
    };
    app.SetTitle(L"AudioPanel");
    try {
        app.CreateForm<Failing>(api);
    } catch (...) {
        // HandleException shows the error in a message box; the text shown gains a full stop.
        app.HandleException();
    }
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'' is not a valid integer value.");
    // The failed form never becomes the main form, so nothing is left to run.
    EXPECT_EQ(app.MainForm(), nullptr);
}

TEST_F(MainFormTest, DemoModeNamesItselfInTheTrayHintAndOnTheWindow) {
    // Demo mode is switched on through the options, and the -demo argument is passed as well.
    auto app = Start(L"-demo", PanelOptions{true});
    app->Run();
    ASSERT_NE(form->DemoLabel, nullptr);
    EXPECT_EQ(form->DemoLabel->Caption(), L"Vyre 7.1 USB Audio (demo)");
    EXPECT_TRUE(form->DemoLabel->Visible());
    EXPECT_EQ(backend.TrayHint(), L"Vyre 7.1 USB Audio (demo)");  // HintName, marked
}

// The demo mark's 9 points are scaled for the screen as the language's captions are, so that
// it keeps its pixel size beside them on the skin at 120 and 144 dpi (Windows 10 here).
TEST_F(MainFormTest, TheDemoMarkKeepsItsSizeAtEveryScreenResolution) {
    struct Case {
        int dpi;
        int points;
    };
    // The expected sizes match 9·96/dpi: 9 at 96 dpi, 7.2 shown as 7 at 120 dpi, and 6 at 144 dpi.
    for (const Case& c : {Case{96, 9}, Case{120, 7}, Case{144, 6}}) {
        SCOPED_TRACE(c.dpi);
        machine.environment().SetScreen({1920, 1080, c.dpi});
        // The previous case's application is destroyed at the end of its iteration, and form is
        // repointed at this case's form.
        auto app = Start(L"-demo", PanelOptions{true});
        app->Run();
        ASSERT_NE(form->DemoLabel, nullptr);
        EXPECT_EQ(form->DemoLabel->Font().size, c.points);
        // The mark's left edge stays at 330 at every resolution.
        EXPECT_EQ(form->DemoLabel->Left(), 330);
    }
}

}  // namespace
}  // namespace panel::frame
