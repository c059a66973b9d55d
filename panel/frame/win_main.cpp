// Windows entry of AudioPanel.exe: the real ports (with the simulated device for "-demo"),
// the Windows window backend, then the panel.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "panel/frame/demo_device.h"
#include "panel/frame/demo_sound.h"
#include "panel/frame/program.h"
#include "panel/frame/start_trace.h"
#include "platform/win32/win32_platform.h"
#include "ui/win32/win32_backend.h"

namespace {

// The tick count when this process was created: the start-up trace counts from it, so that it
// includes loading the program and its DLLs. 0 when Windows does not tell.
std::uint32_t ProcessCreatedTick() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    if (ticks(now) < ticks(created)) return 0;
    const auto sinceCreated = static_cast<std::uint32_t>((ticks(now) - ticks(created)) / 10000);
    return GetTickCount() - sinceCreated;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Platform real;
    platform::Platform system = real.platform();
    panel::frame::PanelOptions options;
    options.createdTick = ProcessCreatedTick();
    panel::frame::StartTrace(system.system, options.createdTick).Done(L"Entry");
    options.demo = panel::frame::WantsDemo(system.environment.Arguments());
    ui::win32::Win32Backend backend(system.files);
    // The demo device posts its window messages through the backend, so it ends before it.
    std::unique_ptr<panel::frame::DemoDevice> demo;
    std::unique_ptr<panel::frame::DemoSound> demoSound;
    if (options.demo) {
        demo = std::make_unique<panel::frame::DemoDevice>();
        demo->ConnectMessages([&backend](platform::Handle window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
            // A device change points to its record: Windows sends these (PostMessageW refuses
            // them with ERROR_MESSAGE_SYNC_ONLY). They come from the Demo menu, on the
            // window's own thread.
            if (message == WM_DEVICECHANGE) {
                SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
                return true;
            }
            return backend.PostWindowMessage(window, message, wParam, lParam);
        });
        demo->StartRecording();
        options.demoDevice = &demo->Device();
        // The test beep is heard through the virtual driver's sound: the stage and the room.
        demoSound = std::make_unique<panel::frame::DemoSound>(demo->Device().driver());
        backend.SetSoundStage(demoSound.get());
    }
    platform::Platform api = demo ? demo->Ports(system) : system;
    panel::frame::StartTrace(system.system, options.createdTick).Done(L"Ports");
    ui::TApplication app(backend);
    return panel::frame::RunAudioPanel(app, api, options);
}
