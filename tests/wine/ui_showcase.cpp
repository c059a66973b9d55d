// A window of the toolkit for the screenshot test: an 800 x 500 borderless, centred form with a
// background picture, a picture with transparent parts on it, a label and a region that cuts
// the top left corner off. Once shown, a worker thread posts the form a message; arriving on
// the window's thread intact, it moves a red box off the picture's edge at (180, 120) to
// (600, 400) and turns it green, so the picture is repainted in part. ui_showcase
// FOLDER: the pictures are FOLDER\back.bmp and FOLDER\sprite.png; the program closes itself
// once FOLDER\quit exists.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <thread>

#include "platform/win32/win32_platform.h"
#include "ui/ui.h"
#include "ui/win32/win32_backend.h"

namespace {

class TShowcaseForm : public ui::TForm {
  public:
    TShowcaseForm(ui::TComponent& app, const std::wstring& folder)
        : ui::TForm(app, L"ShowcaseForm") {
        SetBorderStyle(ui::BorderStyle::None);
        SetClientSize(800, 500);
        SetPosition(ui::FormPosition::ScreenCenter);
        SetCaption(L"ShowcaseForm");
        auto& back = Add<ui::TImage>(L"Back");
        back.SetAutoSize(true);
        back.LoadPicture(folder + L"\\back.bmp");
        auto& sprite = Add<ui::TImage>(L"Sprite");
        sprite.SetAutoSize(true);
        sprite.SetLeft(100);
        sprite.SetTop(100);
        sprite.LoadPicture(folder + L"\\sprite.png");
        auto& label = Add<ui::TLabel>(L"Caption");
        label.SetTransparent(false);
        label.SetColor(0x00FF00);  // green box behind white text
        label.SetFont({L"Tahoma", 24, ui::kClWhite, true});
        label.SetCaption(L"Showcase");
        label.SetLeft(300);
        label.SetTop(300);
        SetRegion(ui::RegionData{{0, 0, 800, 500}, {{20, 0, 800, 500}, {0, 20, 20, 500}}});
        auto& tray = Add<ui::TCTrayIcon>(L"TrayIcon");
        tray.SetHint(L"UiShowcase");
        auto& timer = Add<ui::TTimer>(L"QuitTimer");
        timer.SetInterval(250);
        const std::wstring quit = folder + L"\\quit";
        timer.OnTimer = [this, quit](ui::TComponent&) {
            if (GetFileAttributesW(quit.c_str()) != INVALID_FILE_ATTRIBUTES) Close();
        };
        posted_ = &Add<ui::TLabel>(L"Posted");
        posted_->SetAutoSize(false);
        posted_->SetTransparent(false);
        posted_->SetColor(0x0000FF);
        posted_->SetBounds(180, 120, 40, 40);
        OnShow = [this](ui::TComponent&) {
            if (worker_.joinable()) return;
            worker_ = std::thread([&backend = GetBackend(), window = Handle()] {
                backend.PostWindowMessage(window, kPostedMessage, 0x1234, -2);
            });
        };
    }
    ~TShowcaseForm() override {
        if (worker_.joinable()) worker_.join();
    }
    std::wstring ClassName() const override { return L"TShowcaseForm"; }
    void Dispatch(ui::Message& m) override {
        if (m.message != kPostedMessage) return TForm::Dispatch(m);
        if (m.wParam == 0x1234 && m.lParam == -2 && GetCurrentThreadId() == uiThread_) {
            posted_->SetBounds(600, 400, 50, 50);
            posted_->SetColor(0x00FF00);
        }
    }

  private:
    static constexpr std::uint32_t kPostedMessage = ui::msg::kUser + 7;
    ui::TLabel* posted_ = nullptr;
    std::thread worker_;
    DWORD uiThread_ = GetCurrentThreadId();
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring folder = argc > 1 ? argv[1] : L".";
    LocalFree(argv);
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    app.SetTitle(L"UiShowcase");
    try {
        app.CreateForm<TShowcaseForm>(folder);
        app.Run();
    } catch (...) {
        app.HandleException();
        return 1;
    }
    return 0;
}
