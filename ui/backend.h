// What a backend gives the model: windows for forms and windowed controls, timers, the tray
// icon, picture loading, text measuring, dialogs, message boxes, the media device and the
// message loop. ui/win32 is the real one; ui/headless serves tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "ui/accessible.h"
#include "ui/geometry.h"
#include "ui/message.h"
#include "ui/picture.h"

namespace ui {

class TApplication;
class TForm;
class TWinControl;
class TTimer;
class TCTrayIcon;
class TPopupMenu;
class TMenuItem;
struct TFont;

// A backend window of a form. Sync() applies the model's caption, style, bounds, visibility
// and region; Invalidate() repaints areas of the client (form coordinates), asked in one request.
class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual std::uintptr_t Handle() const = 0;
    virtual void Sync() = 0;
    virtual void Invalidate(const std::vector<Rect>& areas) = 0;
    // What the operating system does with a message the form leaves alone (DefWindowProc).
    virtual void DefaultHandler(Message& message) = 0;
    virtual void BringToFront() = 0;
    // Runs a nested message loop until the form's modal result is set or it is hidden.
    virtual void RunModal() = 0;
    // Tells screen readers that a control changed (childId: its place in the focus chain,
    // from 1).
    virtual void Announce(int childId, AccessEvent event) {
        (void)childId;
        (void)event;
    }
};

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void Sync() = 0;
};

class TimerPeer {
  public:
    virtual ~TimerPeer() = default;
    virtual void Sync() = 0;  // interval or enabled state changed
};

class TrayPeer {
  public:
    virtual ~TrayPeer() = default;
    virtual void Sync() = 0;  // visible, hint or icon changed
};

// The media device behind TMediaPlayer; failures raise ui::Error (Media).
class MediaDevice {
  public:
    virtual ~MediaDevice() = default;
    virtual void Open(const std::wstring& fileName) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual std::uint32_t Position() = 0;  // milliseconds
    virtual std::uint32_t Length() = 0;    // milliseconds
};

enum class ShowCommand { Hide, ShowNormal, Minimize, Restore, Show };

struct FileDialogRequest {
    bool save = false;
    std::wstring title;
    std::wstring filter;  // "Text|*.txt|All|*.*"
    int filterIndex = 1;
    std::wstring fileName;
    std::wstring initialDir;
    std::wstring defaultExt;
    bool overwritePrompt = false;
    bool fileMustExist = false;
};

// MessageBox flags and results (MB_* and ID* values).
namespace mb {
inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

class Backend {
  public:
    virtual ~Backend() = default;

    virtual void Attach(TApplication& app) = 0;
    virtual platform::Files& Files() = 0;

    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(TWinControl& control) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;
    virtual std::unique_ptr<TrayPeer> CreateTrayPeer(TCTrayIcon& tray) = 0;
    virtual std::unique_ptr<MediaDevice> CreateMediaDevice() = 0;

    // Loads a picture by its file extension; raises ui::Error (FileOpen or Picture).
    virtual Picture LoadPicture(const std::wstring& path) = 0;
    // Pictures a paint is about to draw, in its order: a backend that decodes on first use may
    // start decoding them now, off the toolkit's thread. Replaces the list of a former call.
    virtual void DecodeAhead(const std::vector<Picture>& pictures) = 0;
    // Extent of a text in a font; wrapWidth > 0 breaks lines at words within that width.
    virtual Size MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) = 0;
    // Outer size minus client size of a form with this border style.
    virtual Size FrameExtra(const TForm& form) = 0;
    virtual Size ScreenSize() = 0;

    // The application window (class "TApplication", titled with the application title).
    virtual std::uintptr_t ApplicationWindow() = 0;
    virtual void SetApplicationTitle(const std::wstring& title) = 0;
    virtual void SetApplicationIcon(const Picture& icon) = 0;
    virtual void ShowApplicationWindow(ShowCommand command) = 0;
    // SetWindowTextW on the application window; null clears it.
    virtual void SetApplicationWindowText(const wchar_t* text) = 0;

    virtual void RunMessageLoop() = 0;   // until the application terminates
    virtual void ProcessMessages() = 0;  // what is queued now, then return
    virtual void PostQuit() = 0;
    // Queues a message for a window (a form's or the application's) and returns at once
    // (PostMessage). The one call that may be made from any thread: the message is handled on
    // the toolkit's thread by its message loop, through the application's OnMessage hook and
    // then the window procedure, like any queued message. False when nothing was queued:
    // window 0 (it would mean the calling thread's own queue) or no such window.
    virtual bool PostWindowMessage(std::uintptr_t window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual Point CursorPos() = 0;
    // The modifier keys held now (shift::kShift, shift::kCtrl).
    virtual unsigned KeyShift() = 0;
    virtual void ReleaseCapture() = 0;

    virtual int ShowMessageBox(TForm* owner, const std::wstring& text, const std::wstring& caption,
                               unsigned flags) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::wstring> ExecuteFileDialog(TForm* owner,
                                                          const FileDialogRequest& request) = 0;
    // Shows a popup menu at a screen point; the chosen item or none.
    virtual TMenuItem* TrackPopupMenu(TPopupMenu& menu, Point screen) = 0;

    // Other top-level windows (another instance of the program).
    virtual std::uintptr_t FindTopWindow(const std::wstring& className,
                                         const std::wstring& title) = 0;
    virtual bool IsIconic(std::uintptr_t window) = 0;
    virtual void ShowWindow(std::uintptr_t window, ShowCommand command) = 0;
    virtual void BringWindowToTop(std::uintptr_t window) = 0;
    virtual void SetForegroundWindow(std::uintptr_t window) = 0;
    // Hands bytes to another program's application window (WM_COPYDATA, which its main form
    // receives) and waits until it has handled them; false when it did not take them.
    virtual bool SendCopyData(std::uintptr_t window, std::uintptr_t id,
                              const std::vector<std::uint8_t>& bytes) = 0;

    // A hotkey of the whole desktop (RegisterHotKey): the key (a virtual-key code) pressed with
    // the modifiers (MOD_* bits) in any program sends msg::kHotKey with `id` as wParam to
    // `window`. 0 when registered, else the Windows error (ERROR_HOTKEY_ALREADY_REGISTERED when
    // another program holds the combination).
    virtual std::uint32_t RegisterHotKey(std::uintptr_t window, int id, unsigned modifiers,
                                         unsigned key) = 0;
    virtual void UnregisterHotKey(std::uintptr_t window, int id) = 0;
};

}  // namespace ui
