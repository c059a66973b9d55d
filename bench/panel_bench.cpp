// The running control panel on the simulated machine with the virtual device, driven
// through the headless window backend as a user drives it:
// - one step of an EQ knob drag (one mouse move through the application's message hook) and
//   one tick of the speaker animation (CW rotation): the host time per step against the bus
//   time of the device traffic the step causes, modelled at 1 ms per HID report and 1 ms per
//   extension-driver request (one USB frame each; the driver's requests stay on the host,
//   so that half is an upper bound);
// - the timer wake-ups per second of the idle panel, and while the stage rotates.
// Host times come from a native build (Debug with sanitizers in the native preset), so they
// are an upper bound too.
//
// Usage: panel_bench [steps=1000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/product_data.h"
#include "ui/headless/headless_backend.h"

namespace {

using panel::frame::TAudioMainForm;

constexpr const wchar_t* kProgram = L"C:\\Program Files\\Vyre\\AudioPanel.exe";
constexpr const wchar_t* kAppFolder = L"C:\\Program Files\\Vyre\\";
constexpr const wchar_t* kUserFolder = L"C:\\Users\\user\\AppData\\Roaming\\Vyre 7.1 USB Audio";
constexpr double kMsPerReport = 1.0;
constexpr double kMsPerDriverRequest = 1.0;

struct Panel {
    explicit Panel(bool remember) : api(machine.platform()), backend(machine.files()) {
        testsupport::StageProductData(machine.files(), kAppFolder);
        testsupport::SeedUserCopy(machine.files(), kUserFolder);
        machine.environment().SetProgram(kProgram, L"");
        machine.device().Plug();
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(panel::frame::DefaultTitle(kProgram));
        panel::frame::PanelOptions options;
        options.rememberHidInterface = remember;
        form = &app->CreateForm<TAudioMainForm>(api, options);
        app->CreateForm<panel::shell::TAboutForm>();
        app->Run();
    }
    ~Panel() { app.reset(); }

    unsigned Reports() { return machine.device().hid().reports(); }
    std::size_t Requests() { return machine.device().driver().requests().size(); }
    unsigned Enumerations() { return machine.device().hid().enumerations(); }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TAudioMainForm* form = nullptr;
};

struct Step {
    double hostUs = 0;
    double reports = 0;
    double requests = 0;
    double enumerations = 0;
    double busUs() const { return (reports * kMsPerReport + requests * kMsPerDriverRequest) * 1e3; }
};

template <class Body>
Step Measure(Panel& p, int steps, Body body) {
    const unsigned reports = p.Reports();
    const std::size_t requests = p.Requests();
    const unsigned enumerations = p.Enumerations();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        body(i);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    Step s;
    s.hostUs = spent.count() / steps;
    s.reports = double(p.Reports() - reports) / steps;
    s.requests = double(p.Requests() - requests) / steps;
    s.enumerations = double(p.Enumerations() - enumerations) / steps;
    return s;
}

// Mouse moves of one drag of the 60 Hz knob, up and down its travel, one pixel each.
Step KnobDragStep(Panel& p, int steps) {
    auto* knob = panel::frame::Find<ui::TImage>(*p.form, L"EQ60HzSliderImage");
    const ui::Rect r = knob->FormRect();
    const ui::Point grip = p.form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    const int travel = p.form->State().Skin.geometry.eqTravel;
    p.backend.Press(grip);
    p.backend.Move({grip.x, grip.y - travel});  // to the top
    const Step s = Measure(p, steps, [&](int i) {
        const int phase = (i + 1) % (2 * travel);
        const int dy = phase <= travel ? phase : 2 * travel - phase;
        p.backend.Move({grip.x, grip.y - travel + dy});
    });
    p.backend.Release({grip.x, grip.y});
    return s;
}

// Ticks of the animation timer while the stage turns clockwise.
Step AnimationTick(Panel& p, int steps) {
    p.form->State().RotateCW = 1;
    p.form->UpdateMotionTimer();
    const Step s = Measure(p, steps, [&](int) { p.backend.FireTimer(*p.form->Timer); });
    p.form->State().RotateCW = 0;
    p.form->UpdateMotionTimer();
    return s;
}

// Counts the ticks of the panel's timers from now on.
void CountTicks(Panel& p, unsigned& ticks) {
    for (const wchar_t* name : {L"Timer", L"BeeTimer", L"BeePlayTimer"}) {
        auto* timer = panel::frame::Find<ui::TTimer>(*p.form, name);
        if (timer == nullptr) continue;
        timer->OnTimer = [&ticks, inner = timer->OnTimer](ui::TComponent& sender) {
            ++ticks;
            if (inner) inner(sender);
        };
    }
}

// Timer ticks per second of virtual time over a minute.
double WakeUpsPerSecond(Panel& p, unsigned& ticks) {
    ticks = 0;
    p.backend.Advance(60000);
    return ticks / 60.0;
}

void Print(const char* what, const Step& s) {
    std::printf("%-34s %10.1f %10.2f %10.2f %10.2f %10.0f %10.4f\n", what, s.hostUs, s.reports,
                s.requests, s.enumerations, s.busUs(), s.hostUs / s.busUs());
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (steps <= 0) {
        std::fprintf(stderr, "usage: panel_bench [steps>0]\n");
        return 2;
    }
    std::printf("Cost model: %.0f ms per HID report, %.0f ms per driver request; %d steps each\n",
                kMsPerReport, kMsPerDriverRequest, steps);
    std::printf("%-34s %10s %10s %10s %10s %10s %10s\n", "per step", "host us", "reports",
                "requests", "searches", "bus us", "host/bus");
    {
        Panel searching(false);
        Print("knob drag step, searching", KnobDragStep(searching, steps));
    }
    Panel panel(true);
    Print("knob drag step, remembered", KnobDragStep(panel, steps));
    Print("animation tick (CW)", AnimationTick(panel, steps));
    unsigned ticks = 0;
    CountTicks(panel, ticks);
    std::printf("timer wake-ups per second, idle: %.2f\n", WakeUpsPerSecond(panel, ticks));
    panel.form->State().RotateCW = 1;
    panel.form->UpdateMotionTimer();
    std::printf("timer wake-ups per second, rotating: %.2f\n", WakeUpsPerSecond(panel, ticks));
    return 0;
}
