// The panel's own heap while the speaker stage turns: the demo panel (the virtual device
// behind the demo ports, as "AudioPanel.exe -demo" runs it) on the simulated machine through
// the headless backend, its animation timer fired as Windows would fire it (20 ms ticks).
// Every operator new and delete of the program is counted, so the bytes still allocated after
// a minute, two and four of turning show whether the panel's heap grows with the animation.
//
// Usage: anim_alloc_bench [minutes=4]
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "panel/frame/demo_device.h"
#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/product_data.h"
#include "ui/headless/headless_backend.h"

namespace {

struct Counts {
    long long liveBytes = 0;
    long long liveBlocks = 0;
    long long allocations = 0;
};
Counts counts;  // the program's one thread that allocates while it is measured

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    counts.liveBytes += static_cast<long long>(malloc_usable_size(p));
    ++counts.liveBlocks;
    ++counts.allocations;
    return p;
}

void Free(void* p) {
    if (p == nullptr) return;
    counts.liveBytes -= static_cast<long long>(malloc_usable_size(p));
    --counts.liveBlocks;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}

namespace {

constexpr const wchar_t* kProgram = L"C:\\Program Files\\Vyre\\AudioPanel.exe";
constexpr int kTicksPerMinute = 60 * 1000 / 20;

struct DemoPanel {
    DemoPanel() : backend(machine.files()) {
        testsupport::StageProductData(machine.files(), L"C:\\Program Files\\Vyre\\");
        testsupport::SeedUserCopy(machine.files(),
                                  L"C:\\Users\\user\\AppData\\Roaming\\Vyre 7.1 USB Audio");
        machine.environment().SetProgram(kProgram, L"-demo");
        demo.ConnectMessages([this](platform::Handle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
            return backend.PostWindowMessage(window, message, wParam, lParam);
        });
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(panel::frame::DefaultTitle(kProgram));
        panel::frame::PanelOptions options;
        options.demo = true;
        options.demoDevice = &demo.Device();
        form = &app->CreateForm<panel::frame::TAudioMainForm>(api, options);
        app->CreateForm<panel::shell::TAboutForm>();
        app->Run();
    }

    platform::sim::SimMachine machine;
    ui::headless::HeadlessBackend backend;
    panel::frame::DemoDevice demo;
    platform::Platform api = demo.Ports(machine.platform());
    std::unique_ptr<ui::TApplication> app;
    panel::frame::TAudioMainForm* form = nullptr;
};

// The headless backend keeps every repaint request for the tests (one block a tick); the
// Windows backend keeps none, so the panel's own growth is the live blocks beyond them.
void Report(const char* when, const Counts& from, long long requests) {
    std::printf("%-28s %12lld %12lld %14lld %12lld\n", when, counts.liveBytes - from.liveBytes,
                counts.liveBlocks - from.liveBlocks, counts.allocations - from.allocations,
                requests);
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 4;
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: anim_alloc_bench [minutes>0]\n");
        return 2;
    }
    DemoPanel panel;
    panel.form->State().RotateCW = 1;
    panel.form->UpdateMotionTimer();
    // The first tick places the speakers at their kept angles; measured from the second on.
    panel.backend.FireTimer(*panel.form->Timer);
    panel.app->ProcessMessages();
    const auto requestsAtStart =
        static_cast<long long>(panel.backend.RepaintRequests(*panel.form).size());
    const Counts start = counts;
    std::printf("%-28s %12s %12s %14s %12s\n", "turning (20 ms ticks)", "live bytes", "live blocks",
                "allocations", "kept repaint requests");
    for (int minute = 1; minute <= minutes; ++minute) {
        for (int tick = 0; tick < kTicksPerMinute; ++tick) {
            panel.backend.FireTimer(*panel.form->Timer);
            panel.app->ProcessMessages();  // paints what the tick invalidated
        }
        char when[64];
        std::snprintf(when, sizeof when, "after %d min (%d ticks)", minute,
                      minute * kTicksPerMinute);
        const auto requests =
            static_cast<long long>(panel.backend.RepaintRequests(*panel.form).size());
        Report(when, start, requests - requestsAtStart);
    }
    return 0;
}
