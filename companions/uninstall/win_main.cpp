// Windows entry of Uninstall.exe: the real ports, message boxes through the window toolkit,
// then the uninstaller.
#include <windows.h>

#include "companions/uninstall/uninstall.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_reboot_removal.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

namespace {

class MessageBoxPrompts final : public companions::uninstall::Prompts {
  public:
    explicit MessageBoxPrompts(ui::TApplication& app) : app_(app) {}
    bool Confirm(const std::wstring& text, const std::wstring& caption) override {
        return app_.ShowMessageBox(text, caption, ui::mb::kYesNo | ui::mb::kIconQuestion) ==
               ui::mb::kIdYes;
    }
    void Inform(const std::wstring& text, const std::wstring& caption, bool failed) override {
        app_.ShowMessageBox(
            text, caption,
            ui::mb::kOk | (failed ? ui::mb::kIconWarning : ui::mb::kIconInformation));
    }

  private:
    ui::TApplication& app_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    platform::win32::Win32RebootRemoval reboot;
    platform::win32::Win32Processes processes;
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    MessageBoxPrompts prompts(app);
    return companions::uninstall::RunUninstaller(api, reboot, processes, prompts);
}
