// Windows entry of Uninstall.exe: the real ports, plain message boxes (the uninstaller has no
// window of its own to own them), then the uninstaller.
#include <windows.h>

#include "companions/uninstall/uninstall.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_reboot_removal.h"

namespace {

class MessageBoxPrompts final : public companions::uninstall::Prompts {
  public:
    bool Confirm(const std::wstring& text, const std::wstring& caption) override {
        return ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) ==
               IDYES;
    }
    void Inform(const std::wstring& text, const std::wstring& caption, bool failed) override {
        ::MessageBoxW(nullptr, text.c_str(), caption.c_str(),
                      MB_OK | (failed ? MB_ICONWARNING : MB_ICONINFORMATION));
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Ports<platform::win32::NoDevices> real;
    platform::Platform api = real.platform();
    platform::win32::Win32RebootRemoval reboot;
    platform::win32::Win32Processes processes;
    MessageBoxPrompts prompts;
    return companions::uninstall::RunUninstaller(api, reboot, processes, prompts);
}
