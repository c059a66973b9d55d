// Windows entry of AudioPanelSetup.exe: the real ports, the Windows window backend, then the
// installer.
#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_session.h"
#include "setup/program.h"
#include "ui/win32/win32_backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Ports<platform::win32::ControlDeviceOnly> real;
    platform::Platform api = real.platform();
    platform::win32::Win32Session session;
    platform::win32::Win32Processes processes;
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    return setup::RunAudioPanelSetup(app, api, {session, processes});
}
