// A backend without windows for tests: they press, move and release the mouse at screen
// points, fire timers, click menu items, answer dialogs and message boxes, and read what the
// program showed. Pictures are read from the (simulated) file system for their size only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/component.h"

namespace ui {
class TButtonControl;
}

namespace ui::headless {

struct ShownMessageBox {
    std::wstring text;
    std::wstring caption;
    unsigned flags = 0;
    int answer = 0;
};

// What a screen reader was told: the event and the control as it then read.
struct Announcement {
    AccessEvent event = AccessEvent::Focus;
    std::wstring spoken;
};

// A hotkey a window holds (RegisterHotKey).
struct RegisteredHotkey {
    std::uintptr_t window = 0;
    int id = 0;
    unsigned modifiers = 0;
    unsigned key = 0;
    bool operator==(const RegisteredHotkey&) const = default;
};

struct WindowCall {
    std::uintptr_t window = 0;
    std::wstring call;  // "ShowWindow(Restore)", "BringWindowToTop", "SetForegroundWindow"
};

class HeadlessBackend final : public Backend {
  public:
    explicit HeadlessBackend(platform::Files& files, Size screen = {1024, 768});
    ~HeadlessBackend() override;

    // --- Backend ---
    void Attach(TApplication& app) override { app_ = &app; }
    platform::Files& Files() override { return files_; }
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TWinControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    std::unique_ptr<TrayPeer> CreateTrayPeer(TCTrayIcon& tray) override;
    std::unique_ptr<MediaDevice> CreateMediaDevice() override;
    Picture LoadPicture(const std::wstring& path) override;
    // Nothing is decoded headless: the files of the last list are kept for DecodeAheadList().
    void DecodeAhead(const std::vector<Picture>& pictures) override;
    Size MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) override;
    Size FrameExtra(const TForm& form) override;
    Size ScreenSize() override { return screen_; }
    std::uintptr_t ApplicationWindow() override { return kApplicationWindow; }
    void SetApplicationTitle(const std::wstring& title) override { appWindowText_ = title; }
    void SetApplicationIcon(const Picture&) override {}
    void ShowApplicationWindow(ShowCommand command) override;
    void SetApplicationWindowText(const wchar_t* text) override;
    // Both hand out the posted messages; the loop returns once none is left (tests drive the
    // rest).
    void RunMessageLoop() override;
    void ProcessMessages() override;
    void PostQuit() override { quitPosted_ = true; }
    bool PostWindowMessage(std::uintptr_t window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;
    Point CursorPos() override { return cursor_; }
    unsigned KeyShift() override { return keyShift_; }
    void ReleaseCapture() override { ++releaseCaptureCalls_; }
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
    // Recorded as a window call "CopyData"; the bytes are kept for CopiedData().
    bool SendCopyData(std::uintptr_t window, std::uintptr_t id,
                      const std::vector<std::uint8_t>& bytes) override;
    // Refused (ERROR_HOTKEY_ALREADY_REGISTERED) for a combination another program holds
    // (HoldHotkeyElsewhere) or one registered already.
    std::uint32_t RegisterHotKey(std::uintptr_t window, int id, unsigned modifiers,
                                 unsigned key) override;
    void UnregisterHotKey(std::uintptr_t window, int id) override;

    // --- Driving the program ---
    void Press(Point screen, MouseButton button = MouseButton::Left);
    void Move(Point screen);
    void Release(Point screen, MouseButton button = MouseButton::Left);
    void Click(Point screen, MouseButton button = MouseButton::Left) {
        Press(screen, button);
        Release(screen, button);
    }
    // A key pressed with the modifiers held (shift::kShift, shift::kCtrl), delivered to the
    // active form (the one shown last) as the window gets it.
    void KeyDown(unsigned key, unsigned shiftState = 0);
    // One tick of a timer (nothing when it is disabled).
    void FireTimer(TTimer& timer);
    // Lets time pass: every enabled timer ticks once per full interval.
    void Advance(std::uint32_t milliseconds);
    // Another program hands bytes to this application's window (WM_COPYDATA): its main form
    // gets them; the form's result.
    std::intptr_t ReceiveCopyData(std::uintptr_t id, const std::vector<std::uint8_t>& bytes);
    // The user presses a hotkey combination: the window that registered it gets msg::kHotKey
    // through the message queue, as from the system. False when no window holds it.
    bool PressHotkey(unsigned modifiers, unsigned key);
    // Another program holds the combination: registering it is refused.
    void HoldHotkeyElsewhere(unsigned modifiers, unsigned key) {
        heldElsewhere_.push_back({0, 0, modifiers, key});
    }
    // A mouse message on the tray icon (msg::kLButtonDblClk, msg::kRButtonUp).
    void TrayMessage(std::uint32_t message);
    // Sends a message to every top-level form (a broadcast).
    void Broadcast(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Posted messages not yet handed out (any thread may ask).
    std::size_t PendingMessages() const;

    // Answers for the next message box, file dialog and popup menu (first queued first);
    // without one a message box answers its first button, dialogs and menus are cancelled.
    void AnswerMessageBox(int answer) { boxAnswers_.push_back(answer); }
    void AnswerFileDialog(std::optional<std::wstring> path) {
        dialogAnswers_.push_back(std::move(path));
    }
    void ChooseMenuItem(TMenuItem* item) { menuAnswers_.push_back(item); }
    // Runs for each modal form while it is shown; it may set the modal result.
    std::function<void(TForm&)> OnModal;

    // --- What the program did ---
    const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return dialogs_; }
    const std::vector<TPopupMenu*>& PopupMenus() const { return popups_; }
    const std::vector<WindowCall>& WindowCalls() const { return windowCalls_; }
    // The bytes handed to other windows by SendCopyData, in order.
    const std::vector<std::vector<std::uint8_t>>& CopiedData() const { return copied_; }
    // What SendCopyData answers (the other program took the bytes).
    void SetCopyDataTaken(bool taken) { copyDataTaken_ = taken; }
    const std::vector<Announcement>& Announcements() const { return announcements_; }
    const std::vector<RegisteredHotkey>& Hotkeys() const { return hotkeys_; }
    std::vector<std::uintptr_t> SysCommands() const { return sysCommands_; }
    int ProcessMessagesCalls() const { return processMessagesCalls_; }
    int ReleaseCaptureCalls() const { return releaseCaptureCalls_; }
    // The files of the pictures last handed to DecodeAhead, in order.
    const std::vector<std::wstring>& DecodeAheadList() const { return decodeAhead_; }
    int LoopRuns() const { return loopRuns_; }
    // Repaints of a form's window. As with Windows' WM_PAINT, the areas invalidated since the
    // last repaint are painted together once the queue is empty: at the end of the message
    // loop and of every ProcessMessages.
    int Paints(const TForm& form) const;
    // Every repaint request the form's window received, in order, each with its areas.
    std::vector<std::vector<Rect>> RepaintRequests(const TForm& form) const;
    bool QuitPosted() const { return quitPosted_; }
    const std::wstring& ApplicationWindowText() const { return appWindowText_; }
    bool ApplicationWindowVisible() const { return appVisible_; }
    bool ApplicationWindowMinimized() const { return appMinimized_; }
    // The tray icon as the notification area shows it: nothing when no icon is there.
    std::optional<std::wstring> TrayHint() const;
    const std::vector<std::wstring>& PlayedMedia() const { return played_; }
    // Media files the fake player treats as playable have this length.
    void SetMediaLength(std::uint32_t ms) { mediaLength_ = ms; }
    void SetMediaPosition(std::uint32_t ms) { mediaPosition_ = ms; }

    // Windows of other programs, for FindWindow.
    std::uintptr_t AddOtherWindow(const std::wstring& className, const std::wstring& title,
                                  bool iconic);

    // Bookkeeping used by the peers.
    void FormShown(TForm& form, bool visible);
    void TimerCreated(TTimer* timer, bool alive);
    void TrayChanged(TCTrayIcon* tray, bool alive);
    void SysCommand(std::uintptr_t command) { sysCommands_.push_back(command); }
    void Announced(Announcement announcement) { announcements_.push_back(std::move(announcement)); }
    void WindowCreated(std::uintptr_t handle, TForm* form);  // form null: it is gone
    void Invalidated(std::uintptr_t handle, const std::vector<Rect>& areas) {
        invalid_.insert(handle);
        requests_[handle].push_back(areas);
    }
    std::uintptr_t NewHandle() { return nextHandle_++; }
    std::uint32_t MediaLength() const { return mediaLength_; }
    std::uint32_t MediaPosition() const { return mediaPosition_; }
    void MediaPlayed(const std::wstring& file) { played_.push_back(file); }

    static constexpr std::uintptr_t kApplicationWindow = 0x1000;

  private:
    struct OtherWindow {
        std::uintptr_t handle;
        std::wstring className;
        std::wstring title;
        bool iconic;
    };
    struct Posted {
        std::uintptr_t window;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    TForm* FormAt(Point screen) const;
    TForm* FormOfWindow(std::uintptr_t handle) const;
    // Hands out the messages posted before the call, each as its window would get it; the
    // ones posted meanwhile wait for the next call. False when there were none.
    bool DeliverPosted();
    void ApplicationWindowMessage(Message& message);
    void PaintInvalidWindows();
    void Deliver(TForm& form, std::uint32_t message, Point screen, std::uintptr_t keys);

    platform::Files& files_;
    Size screen_;
    TApplication* app_ = nullptr;
    Point cursor_{0, 0};
    TForm* captureForm_ = nullptr;
    TButtonControl* pressedButton_ = nullptr;
    unsigned buttonsDown_ = 0;
    unsigned keyShift_ = 0;
    std::vector<TForm*> zOrder_;  // bottom first
    std::vector<TTimer*> timers_;
    std::map<TTimer*, std::uint32_t> timerElapsed_;
    TCTrayIcon* tray_ = nullptr;
    std::deque<int> boxAnswers_;
    std::deque<std::optional<std::wstring>> dialogAnswers_;
    std::deque<TMenuItem*> menuAnswers_;
    std::vector<ShownMessageBox> boxes_;
    std::vector<FileDialogRequest> dialogs_;
    std::vector<TPopupMenu*> popups_;
    std::vector<WindowCall> windowCalls_;
    std::vector<Announcement> announcements_;
    std::vector<std::vector<std::uint8_t>> copied_;
    std::vector<RegisteredHotkey> hotkeys_;
    std::vector<RegisteredHotkey> heldElsewhere_;
    bool copyDataTaken_ = true;
    std::vector<std::uintptr_t> sysCommands_;
    std::vector<OtherWindow> others_;
    std::vector<std::wstring> played_;
    std::vector<std::wstring> decodeAhead_;
    std::wstring appWindowText_;
    bool appVisible_ = true;
    bool appMinimized_ = false;
    bool quitPosted_ = false;
    int loopRuns_ = 0;
    int processMessagesCalls_ = 0;
    int releaseCaptureCalls_ = 0;
    std::uint32_t mediaLength_ = 1000;
    std::uint32_t mediaPosition_ = 0;
    std::uintptr_t nextHandle_ = 0x2000;
    std::set<std::uintptr_t> invalid_;      // windows waiting for a repaint
    std::map<std::uintptr_t, int> paints_;  // repaints per window
    std::map<std::uintptr_t, std::vector<std::vector<Rect>>> requests_;

    // Shared with the threads that post: the queue and the windows that exist.
    mutable std::mutex postLock_;
    std::deque<Posted> posted_;
    std::map<std::uintptr_t, TForm*> windows_;
};

}  // namespace ui::headless
