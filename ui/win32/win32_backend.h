// The Windows backend: every form a real window owned by the application window (class
// "TApplication"), graphic controls painted by their form into a back buffer, standard
// controls for the windowed ones, a utility window for timers and the tray icon.
#pragma once

#include "ui/win32/windows_include.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/wave_clip.h"
#include "ui/win32/gdiplus_pictures.h"
#include "ui/win32/painter.h"
#include "ui/win32/picture_decoder.h"

namespace ui::win32 {

class UtilityWindow;
class FormWindow;

class Win32Backend final : public Backend {
  public:
    explicit Win32Backend(platform::Files& files);
    ~Win32Backend() override;

    void Attach(TApplication& app) override;
    platform::Files& Files() override { return files_; }
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TWinControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    std::unique_ptr<TrayPeer> CreateTrayPeer(TCTrayIcon& tray) override;
    std::unique_ptr<MediaDevice> CreateMediaDevice() override;
    Picture LoadPicture(const std::wstring& path) override;
    void DecodeAhead(const std::vector<Picture>& pictures) override;
    Size MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) override;
    Size FrameExtra(const TForm& form) override;
    Size ScreenSize() override;
    std::uintptr_t ApplicationWindow() override;
    void SetApplicationTitle(const std::wstring& title) override;
    void SetApplicationIcon(const Picture& icon) override;
    void ShowApplicationWindow(ShowCommand command) override;
    void SetApplicationWindowText(const wchar_t* text) override;
    void RunMessageLoop() override;
    void ProcessMessages() override;
    void PostQuit() override;
    bool PostWindowMessage(std::uintptr_t window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;
    Point CursorPos() override;
    unsigned KeyShift() override;
    void ReleaseCapture() override;
    int ShowMessageBox(TForm* owner, const std::wstring& text, const std::wstring& caption,
                       unsigned flags) override;
    std::optional<std::wstring> ExecuteFileDialog(TForm* owner,
                                                  const FileDialogRequest& request) override;
    TMenuItem* TrackPopupMenu(TPopupMenu& menu, Point screen) override;
    std::uintptr_t FindTopWindow(const std::wstring& className, const std::wstring& title) override;
    bool IsIconic(std::uintptr_t window) override;
    void ShowWindow(std::uintptr_t window, ShowCommand command) override;
    void BringWindowToTop(std::uintptr_t window) override;
    void SetForegroundWindow(std::uintptr_t window) override;
    bool SendCopyData(std::uintptr_t window, std::uintptr_t id,
                      const std::vector<std::uint8_t>& bytes) override;
    std::uint32_t RegisterHotKey(std::uintptr_t window, int id, unsigned modifiers,
                                 unsigned key) override;
    void UnregisterHotKey(std::uintptr_t window, int id) override;

    // From now on the media player's sound goes through `stage` (demo mode); null for MCI.
    void SetSoundStage(SoundStage* stage) { soundStage_ = stage; }

    // For the peers.
    TApplication& App() const { return *app_; }
    HWND AppWindow() const { return appWindow_; }
    UtilityWindow& Utility() const { return *utility_; }
    // One queued message through the hook, then to its window; false on WM_QUIT.
    bool HandleOneMessage(const MSG& message);
    void FormCreated(FormWindow* window, bool alive);
    HICON SmallIcon() const;
    HICON LargeIcon() const;

  private:
    static LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void HideForms();
    void ReshowForms();

    platform::Files& files_;
    SoundStage* soundStage_ = nullptr;
    GdiplusSession gdiplus_;
    PictureDecoder decoder_;  // done before GDI+ ends
    TApplication* app_ = nullptr;
    HWND appWindow_ = nullptr;
    std::unique_ptr<UtilityWindow> utility_;
    std::set<FormWindow*> forms_;
    std::vector<HWND> hiddenByMinimize_;
    Picture icon_;
    PaintTools measuring_;  // a kept DC and fonts for measuring captions
};

HINSTANCE Instance();
int ShowCode(ShowCommand command);

}  // namespace ui::win32
