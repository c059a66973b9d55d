// Windows entry of AudioPanelSetup.exe.
#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "setup/setup_form.h"
#include "ui/win32/win32_backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    app.SetTitle(setup::kSetupTitle);
    try {
        app.CreateForm<setup::TMainForm>();
        app.Run();
    } catch (...) {
        app.HandleException();
    }
    return 0;
}
