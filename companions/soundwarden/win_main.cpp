// Windows entry of Soundwarden.exe: the real ports and the service host, then the service.
#include <windows.h>

#include "companions/soundwarden/soundwarden.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_service_host.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Ports<platform::win32::NoDevices> real;
    platform::Platform api = real.platform();
    platform::win32::Win32ServiceHost host;
    return companions::soundwarden::RunSoundwarden(api, host);
}
