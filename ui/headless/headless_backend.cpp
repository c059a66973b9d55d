/*
 * Runs forms and other components without any real window, recording in the backend what a
 * windowing system would do. The peers created here report back to the backend: form windows
 * register their handle in a handle-to-form map and report visibility, which builds a z-order of
 * shown forms whose last entry is the active form. Timers are listed for Advance to tick, and tray
 * icons become the current tray. Simulated input (Press, Move, Release, KeyDown, PressHotkey) goes
 * to the form under the cursor or on top, with mouse capture kept across a press. Message boxes,
 * file dialogs and popup menus take their answers from queues and log each request. Posted
 * messages wait in a queue guarded by postLock_ until ProcessMessages or RunMessageLoop delivers
 * them and then counts paints.
 */
#include "ui/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "ui/application.h"
#include "ui/error.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/picture_header.h"
#include "ui/std_controls.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace ui::headless {
namespace {

// A form's window is only a handle in the backend's map. Removing that entry in the destructor,
// before FormShown, means DeliverPosted drops any message still queued for it and
// PostWindowMessage refuses new ones.
class FormWindow final : public FormPeer {
  public:
    FormWindow(HeadlessBackend& backend, TForm& form)
        : backend_(backend), form_(form), handle_(backend.NewHandle()) {
        backend_.WindowCreated(handle_, &form_);
    }
    ~FormWindow() override {
        backend_.WindowCreated(handle_, nullptr);
        backend_.FormShown(form_, false);
    }
    std::uintptr_t Handle() const override { return handle_; }
    // FormShown ignores a report that matches the form's current listing, so calling Sync
    // repeatedly is harmless.
    void Sync() override { backend_.FormShown(form_, form_.Visible()); }
    void Invalidate(const std::vector<Rect>& areas) override {
        backend_.Invalidated(handle_, areas);
    }
    // Only system commands reach the backend here; every other unhandled message ends without
    // effect.
    void DefaultHandler(Message& message) override {
        if (message.message == msg::kSysCommand) backend_.SysCommand(message.wParam);
    }
    void BringToFront() override {}
    // Returns at once when OnModal is unset. Otherwise whatever OnModal does runs in place of a
    // modal loop.
    void RunModal() override {
        if (backend_.OnModal) backend_.OnModal(form_);
    }
    // childId counts the focus chain from 1. Child 1 is chain[0]; 0, negative ids and ids past the
    // chain's end announce nothing.
    void Announce(int childId, AccessEvent event) override {
        const std::vector<TControl*> chain = form_.FocusChain();
        const auto index = static_cast<std::size_t>(childId - 1);
        if (childId < 1 || index >= chain.size()) return;
        backend_.Announced({event, SpokenText(form_.Describe(*chain[index]))});
    }

  private:
    HeadlessBackend& backend_;
    TForm& form_;
    std::uintptr_t handle_;
};

// Windowed controls get no window of their own, so there is nothing to synchronise.
class NoControlWindow final : public ControlPeer {
  public:
    void Sync() override {}
};

// The timer is in the backend's list exactly as long as this slot lives, and that list is what
// Advance ticks.
class TimerSlot final : public TimerPeer {
  public:
    TimerSlot(HeadlessBackend& backend, TTimer& timer) : backend_(backend), timer_(timer) {
        backend_.TimerCreated(&timer_, true);
    }
    ~TimerSlot() override { backend_.TimerCreated(&timer_, false); }
    void Sync() override {}

  private:
    HeadlessBackend& backend_;
    TTimer& timer_;
};

// The icon becomes the backend's tray only when synced, not when created. On destruction it clears
// the tray only if it is still the current one.
class TraySlot final : public TrayPeer {
  public:
    TraySlot(HeadlessBackend& backend, TCTrayIcon& tray) : backend_(backend), tray_(tray) {}
    ~TraySlot() override { backend_.TrayChanged(&tray_, false); }
    void Sync() override { backend_.TrayChanged(&tray_, true); }

  private:
    HeadlessBackend& backend_;
    TCTrayIcon& tray_;
};

// Opening only checks that the file exists in the backend's Files. Playing logs the file name, and
// position and length are whatever the backend holds.
class FakeMedia final : public MediaDevice {
  public:
    explicit FakeMedia(HeadlessBackend& backend) : backend_(backend) {}
    // A missing file throws before file_ changes, so a previously opened file stays selected.
    void Open(const std::wstring& fileName) override {
        if (!backend_.Files().Exists(fileName)) {
            throw Error(ErrorKind::Media,
                        L"The specified file cannot be played on the specified MCI device");
        }
        file_ = fileName;
    }
    void Play() override { backend_.MediaPlayed(file_); }
    void Stop() override {}
    void Close() override {}
    std::uint32_t Position() override { return backend_.MediaPosition(); }
    std::uint32_t Length() override { return backend_.MediaLength(); }

  private:
    HeadlessBackend& backend_;
    std::wstring file_;
};

// Gives the readable names used in the ShowWindow call log. The final return covers values outside
// the enumeration.
std::wstring ShowName(ShowCommand c) {
    switch (c) {
        case ShowCommand::Hide:
            return L"Hide";
        case ShowCommand::ShowNormal:
            return L"ShowNormal";
        case ShowCommand::Minimize:
            return L"Minimize";
        case ShowCommand::Restore:
            return L"Restore";
        case ShowCommand::Show:
            return L"Show";
    }
    return L"";
}

}  // namespace

HeadlessBackend::HeadlessBackend(platform::Files& files, Size screen)
    : files_(files), screen_(screen) {}

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(TForm& form) {
    return std::make_unique<FormWindow>(*this, form);
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TWinControl&) {
    return std::make_unique<NoControlWindow>();
}

std::unique_ptr<TimerPeer> HeadlessBackend::CreateTimerPeer(TTimer& timer) {
    return std::make_unique<TimerSlot>(*this, timer);
}

std::unique_ptr<TrayPeer> HeadlessBackend::CreateTrayPeer(TCTrayIcon& tray) {
    return std::make_unique<TraySlot>(*this, tray);
}

std::unique_ptr<MediaDevice> HeadlessBackend::CreateMediaDevice() {
    return std::make_unique<FakeMedia>(*this);
}

// The extension is checked before any read, so an unknown extension throws without touching the
// file. Only the header is parsed for the size, and the returned picture carries no decoded image
// (null).
Picture HeadlessBackend::LoadPicture(const std::wstring& path) {
    const PictureFormat format = FormatByExtension(path);
    if (format == PictureFormat::Unknown) {
        throw Error(ErrorKind::Picture,
                    L"Unknown picture file extension (" + ExtensionOf(path) + L")");
    }
    const platform::ReadResult read = files_.ReadAll(path);
    if (!read.ok()) throw Error(ErrorKind::FileOpen, L"Cannot open file \"" + path + L"\"");
    const auto size = ReadPictureSize(format, read.data);
    if (!size) throw Error(ErrorKind::Picture, L"Invalid image");
    return Picture{path, *size, nullptr};
}

// Each call replaces the previous list rather than adding to it, keeping only file names in the
// given order.
void HeadlessBackend::DecodeAhead(const std::vector<Picture>& pictures) {
    decodeAhead_.clear();
    for (const Picture& picture : pictures)
        decodeAhead_.push_back(picture.fileName);
}

Size HeadlessBackend::MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) {
    // A fixed-pitch stand-in: every character half the font height wide.
    const int pixels = static_cast<int>(std::lround(font.size * 96.0 / 72.0));
    const int charWidth = std::max(1, pixels / 2);
    const int lineHeight = pixels + pixels / 4;
    const int width = static_cast<int>(text.size()) * charWidth;
    int lines = 1;
    if (wrapWidth > 0 && width > wrapWidth) lines = (width + wrapWidth - 1) / wrapWidth;
    return {wrapWidth > 0 ? std::min(width, wrapWidth) : width, lines * lineHeight};
}

// The outer size minus the client size for each border style. Single and Dialog share the default
// branch.
Size HeadlessBackend::FrameExtra(const TForm& form) {
    switch (form.GetBorderStyle()) {
        case BorderStyle::None:
            return {0, 0};
        case BorderStyle::Sizeable:
            return {16, 39};
        default:
            return {6, 29};
    }
}

// Minimize only sets the minimised flag and leaves visibility alone. Hide leaves the minimised
// flag alone. Restore both un-minimises and shows.
void HeadlessBackend::ShowApplicationWindow(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            appVisible_ = false;
            break;
        case ShowCommand::Minimize:
            appMinimized_ = true;
            break;
        case ShowCommand::Restore:
            appMinimized_ = false;
            appVisible_ = true;
            break;
        case ShowCommand::ShowNormal:
        case ShowCommand::Show:
            appVisible_ = true;
            break;
    }
}

void HeadlessBackend::SetApplicationWindowText(const wchar_t* text) {
    appWindowText_ = text ? text : L"";
}

// Queued answers are used first-in first-out. With none queued, the answer is Yes when the low
// four bits of flags equal kYesNo, otherwise OK. Every box is logged with the answer it gave.
int HeadlessBackend::ShowMessageBox(TForm*, const std::wstring& text, const std::wstring& caption,
                                    unsigned flags) {
    int answer = (flags & 0xF) == mb::kYesNo ? mb::kIdYes : mb::kIdOk;
    if (!boxAnswers_.empty()) {
        answer = boxAnswers_.front();
        boxAnswers_.pop_front();
    }
    boxes_.push_back({text, caption, flags, answer});
    return answer;
}

// The request is logged even when no answer is queued; in that case no file name comes back.
std::optional<std::wstring> HeadlessBackend::ExecuteFileDialog(TForm*,
                                                               const FileDialogRequest& request) {
    dialogs_.push_back(request);
    if (dialogAnswers_.empty()) return std::nullopt;
    auto answer = dialogAnswers_.front();
    dialogAnswers_.pop_front();
    return answer;
}

// The menu is logged and the screen point ignored. With no queued answer no item is chosen (null).
TMenuItem* HeadlessBackend::TrackPopupMenu(TPopupMenu& menu, Point) {
    popups_.push_back(&menu);
    if (menuAnswers_.empty()) return nullptr;
    TMenuItem* item = menuAnswers_.front();
    menuAnswers_.pop_front();
    return item;
}

// Adds a foreign top-level window that FindTopWindow and IsIconic can see, under a fresh handle
// from NewHandle.
std::uintptr_t HeadlessBackend::AddOtherWindow(const std::wstring& className,
                                               const std::wstring& title, bool iconic) {
    others_.push_back({NewHandle(), className, title, iconic});
    return others_.back().handle;
}

// The application window matches class "TApplication" with its current text. Otherwise the first
// added foreign window with both strings equal wins. Forms are not searched, and 0 means no match.
std::uintptr_t HeadlessBackend::FindTopWindow(const std::wstring& className,
                                              const std::wstring& title) {
    if (className == L"TApplication" && title == appWindowText_) return kApplicationWindow;
    for (const auto& w : others_) {
        if (w.className == className && w.title == title) return w.handle;
    }
    return 0;
}

bool HeadlessBackend::IsIconic(std::uintptr_t window) {
    if (window == kApplicationWindow) return appMinimized_;
    for (const auto& w : others_) {
        if (w.handle == window) return w.iconic;
    }
    return false;
}

// Every call is logged. Only Restore changes state, and only for a foreign window with that
// handle, which stops being iconic.
void HeadlessBackend::ShowWindow(std::uintptr_t window, ShowCommand command) {
    windowCalls_.push_back({window, L"ShowWindow(" + ShowName(command) + L")"});
    for (auto& w : others_) {
        if (w.handle == window && command == ShowCommand::Restore) w.iconic = false;
    }
}

void HeadlessBackend::BringWindowToTop(std::uintptr_t window) {
    windowCalls_.push_back({window, L"BringWindowToTop"});
}

void HeadlessBackend::SetForegroundWindow(std::uintptr_t window) {
    windowCalls_.push_back({window, L"SetForegroundWindow"});
}

// The bytes are logged and the reply is the preset copyDataTaken_, whatever the target window is.
bool HeadlessBackend::SendCopyData(std::uintptr_t window, std::uintptr_t,
                                   const std::vector<std::uint8_t>& bytes) {
    windowCalls_.push_back({window, L"CopyData"});
    copied_.push_back(bytes);
    return copyDataTaken_;
}

// A key combination is refused if any window here already holds it or heldElsewhere_ lists it.
// Window and id are not compared, so the same combination cannot be registered twice under
// different ids. 0 means registered.
std::uint32_t HeadlessBackend::RegisterHotKey(std::uintptr_t window, int id, unsigned modifiers,
                                              unsigned key) {
    constexpr std::uint32_t kAlreadyRegistered = 1409;  // ERROR_HOTKEY_ALREADY_REGISTERED
    auto same = [&](const RegisteredHotkey& h) { return h.modifiers == modifiers && h.key == key; };
    if (std::any_of(hotkeys_.begin(), hotkeys_.end(), same) ||
        std::any_of(heldElsewhere_.begin(), heldElsewhere_.end(), same))
        return kAlreadyRegistered;
    hotkeys_.push_back({window, id, modifiers, key});
    return 0;
}

// Matches on window and id only; an unknown pair removes nothing.
void HeadlessBackend::UnregisterHotKey(std::uintptr_t window, int id) {
    std::erase_if(hotkeys_,
                  [&](const RegisteredHotkey& h) { return h.window == window && h.id == id; });
}

// Only the first registration matching the keys is used. The message is posted and the queue
// processed at once, so the handler has run before this returns true. It returns false when
// nothing matches or the post is refused.
bool HeadlessBackend::PressHotkey(unsigned modifiers, unsigned key) {
    for (const RegisteredHotkey& h : hotkeys_) {
        if (h.modifiers != modifiers || h.key != key) continue;
        // WM_HOTKEY: the id, and the modifiers and key as its lParam's low and high words.
        const auto lParam = static_cast<std::intptr_t>(modifiers | (key << 16));
        if (!PostWindowMessage(h.window, msg::kHotKey, static_cast<std::uintptr_t>(h.id), lParam))
            return false;
        ProcessMessages();
        return true;
    }
    return false;
}

// Hands the bytes to the main form as a copy-data message from the application window. The record
// points into bytes, so it is valid only during Perform. The result is 0 when there is no main
// form.
std::intptr_t HeadlessBackend::ReceiveCopyData(std::uintptr_t id,
                                               const std::vector<std::uint8_t>& bytes) {
    TForm* main = app_->MainForm();
    if (!main) return 0;
    CopyData record{id, static_cast<std::uint32_t>(bytes.size()), bytes.data()};
    std::intptr_t result = 0;
    app_->Guard([&] {
        result = main->Perform(msg::kCopyData, kApplicationWindow,
                               reinterpret_cast<std::intptr_t>(&record));
    });
    return result;
}

// The last entry of zOrder_ is the top, active form. Showing puts the form on top, deactivating
// the old top before activating the new one. Hiding a form deactivates it, and activates the next
// one only if the hidden form was on top. A report matching the form's current listing changes
// nothing.
void HeadlessBackend::FormShown(TForm& form, bool visible) {
    const auto it = std::find(zOrder_.begin(), zOrder_.end(), &form);
    const bool listed = it != zOrder_.end();
    if (visible == listed) return;
    TForm* previousTop = zOrder_.empty() ? nullptr : zOrder_.back();
    if (visible) {
        zOrder_.push_back(&form);
        if (previousTop) previousTop->ActivatedBySystem(false);
        form.ActivatedBySystem(true);
    } else {
        zOrder_.erase(it);
        form.ActivatedBySystem(false);
        if (previousTop == &form && !zOrder_.empty()) zOrder_.back()->ActivatedBySystem(true);
    }
}

void HeadlessBackend::TimerCreated(TTimer* timer, bool alive) {
    if (alive) {
        timers_.push_back(timer);
    } else {
        timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
        // Dropping the elapsed count means a timer created later at the same address starts from
        // zero.
        timerElapsed_.erase(timer);
    }
}

void HeadlessBackend::TrayChanged(TCTrayIcon* tray, bool alive) {
    if (alive) {
        // The most recently synced icon is the tray; an earlier one is simply replaced.
        tray_ = tray;
    } else if (tray_ == tray) {
        tray_ = nullptr;
    }
}

std::optional<std::wstring> HeadlessBackend::TrayHint() const {
    if (!tray_ || !tray_->Visible()) return std::nullopt;
    return tray_->Hint();
}

// Searches from the top of the z-order down. Bounds are tested in screen coordinates and the
// region in client coordinates, so a point outside a form's region falls through to the forms
// beneath.
TForm* HeadlessBackend::FormAt(Point screen) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        TForm* form = *it;
        const Rect r = form->BoundsRect();
        if (!r.Contains(screen)) continue;
        const Point client = form->ScreenToClient(screen);
        if (form->Region() && !form->Region()->Contains(client)) continue;
        return form;
    }
    return nullptr;
}

// Coordinates go into lParam as 16-bit client values. The hit test skips disabled controls but
// reaches windowed controls at any depth. A button gets the message under a handle made from its
// own address and never through the form's WndProc; a click needs the left release over the button
// that took the left press. When the hook swallows a message, no press is remembered.
void HeadlessBackend::Deliver(TForm& form, std::uint32_t message, Point screen,
                              std::uintptr_t keys) {
    const Point client = form.ScreenToClient(screen);
    Message m;
    m.message = message;
    m.wParam = keys;
    m.lParam = PointToLParam(client);
    m.cursor = screen;
    // A windowed control under the cursor gets the message in its own window.
    TControl* hit = form.ControlAtPos(client, false, true, true);
    auto* button = dynamic_cast<TButtonControl*>(hit);
    m.window = button ? reinterpret_cast<std::uintptr_t>(button) : form.Handle();
    if (app_->HookMessage(m)) return;
    if (button) {
        if (message == msg::kLButtonDown) pressedButton_ = button;
        if (message == msg::kLButtonUp && pressedButton_ == button)
            app_->Guard([&] { button->UserClick(); });
        return;
    }
    app_->Guard([&] { form.WndProc(m); });
}

// Keys always go to the top form. keyShift_ holds the shift state only while the message is
// handled and is back to 0 afterwards.
void HeadlessBackend::KeyDown(unsigned key, unsigned shiftState) {
    if (zOrder_.empty()) return;
    TForm& form = *zOrder_.back();
    keyShift_ = shiftState;
    Message m;
    m.window = form.Handle();
    m.message = msg::kKeyDown;
    m.wParam = key;
    m.cursor = cursor_;
    if (!app_->HookMessage(m)) app_->Guard([&] { form.WndProc(m); });
    keyShift_ = 0;
}

// Once any button is down, every mouse message goes to the same form, even outside its bounds,
// until all buttons are up. wParam carries every button held; left then right gives kLeft |
// kRight.
void HeadlessBackend::Press(Point screen, MouseButton button) {
    cursor_ = screen;
    TForm* form = captureForm_ ? captureForm_ : FormAt(screen);
    if (!form) return;
    captureForm_ = form;
    const std::uint32_t message = button == MouseButton::Left    ? msg::kLButtonDown
                                  : button == MouseButton::Right ? msg::kRButtonDown
                                                                 : msg::kMButtonDown;
    buttonsDown_ |= button == MouseButton::Left    ? shift::kLeft
                    : button == MouseButton::Right ? shift::kRight
                                                   : shift::kMiddle;
    Deliver(*form, message, screen, buttonsDown_);
}

void HeadlessBackend::Move(Point screen) {
    cursor_ = screen;
    TForm* form = captureForm_ ? captureForm_ : FormAt(screen);
    if (form) Deliver(*form, msg::kMouseMove, screen, buttonsDown_);
}

// The released button's bit is cleared before delivery, so the release's wParam no longer includes
// it. Capture ends before delivery too, but the form was already chosen, so the release still
// reaches the captured form.
void HeadlessBackend::Release(Point screen, MouseButton button) {
    cursor_ = screen;
    TForm* form = captureForm_ ? captureForm_ : FormAt(screen);
    buttonsDown_ &= ~(button == MouseButton::Left    ? shift::kLeft
                      : button == MouseButton::Right ? shift::kRight
                                                     : shift::kMiddle);
    if (buttonsDown_ == 0) captureForm_ = nullptr;
    if (!form) return;
    const std::uint32_t message = button == MouseButton::Left    ? msg::kLButtonUp
                                  : button == MouseButton::Right ? msg::kRButtonUp
                                                                 : msg::kMButtonUp;
    Deliver(*form, message, screen, buttonsDown_);
    // Cleared after delivery so a later left release over the same button cannot click without a
    // new press.
    if (message == msg::kLButtonUp) pressedButton_ = nullptr;
}

// Ticks immediately, whatever the timer's Enabled state or interval.
void HeadlessBackend::FireTimer(TTimer& timer) {
    timer.Tick();
}

// Time moves in 1 ms steps. Example: interval 100 and Advance(250) tick at 100 and 200 and carry
// 50 into the next call.
void HeadlessBackend::Advance(std::uint32_t milliseconds) {
    for (std::uint32_t step = 0; step < milliseconds; ++step) {
        // Iterates over a copy so a tick that creates or destroys timers does not disturb the
        // loop; a timer created during a step joins from the next step.
        for (TTimer* timer : std::vector<TTimer*>(timers_)) {
            if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
            if (!timer->Enabled() || timer->Interval() == 0) {
                // A disabled timer or a zero interval resets the count, so after being re-enabled
                // the timer waits a full interval.
                timerElapsed_[timer] = 0;
                continue;
            }
            if (++timerElapsed_[timer] >= timer->Interval()) {
                timerElapsed_[timer] = 0;
                timer->Tick();
            }
        }
    }
}

void HeadlessBackend::TrayMessage(std::uint32_t message) {
    if (tray_) app_->Guard([&] { tray_->IconMouseMessage(message); });
}

// Sends the message to every form the application owns, in component order. ComponentCount is read
// again on each pass.
void HeadlessBackend::Broadcast(std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    for (std::size_t i = 0; i < app_->ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(&app_->Component(i))) {
            app_->Guard([&] { form->Perform(message, wParam, lParam); });
        }
    }
}

}  // namespace ui::headless

namespace ui::headless {

void HeadlessBackend::WindowCreated(std::uintptr_t handle, TForm* form) {
    // Locked because PostWindowMessage and FormOfWindow may run on other threads while windows
    // come and go.
    const std::lock_guard lock(postLock_);
    if (form) {
        windows_[handle] = form;
    } else {
        windows_.erase(handle);
    }
}

TForm* HeadlessBackend::FormOfWindow(std::uintptr_t handle) const {
    const std::lock_guard lock(postLock_);
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
}

bool HeadlessBackend::PostWindowMessage(std::uintptr_t window, std::uint32_t message,
                                        std::uintptr_t wParam, std::intptr_t lParam) {
    if (window == 0) return false;
    const std::lock_guard lock(postLock_);
    // The application window is always accepted; any other handle must belong to a live form
    // window.
    if (window != kApplicationWindow && !windows_.contains(window)) return false;
    posted_.push_back({window, message, wParam, lParam});
    return true;
}

std::size_t HeadlessBackend::PendingMessages() const {
    const std::lock_guard lock(postLock_);
    return posted_.size();
}

// Takes the whole queue under the lock and then delivers without it, so handlers can post again;
// those messages wait for the next call. The result is true whenever something was taken, even if
// all of it was skipped.
bool HeadlessBackend::DeliverPosted() {
    std::deque<Posted> batch;
    {
        const std::lock_guard lock(postLock_);
        batch.swap(posted_);
    }
    for (const Posted& posted : batch) {
        const bool toApplication = posted.window == kApplicationWindow;
        // A window destroyed since takes its queued messages with it.
        if (!toApplication && !FormOfWindow(posted.window)) continue;
        Message m;
        m.window = posted.window;
        m.message = posted.message;
        m.wParam = posted.wParam;
        m.lParam = posted.lParam;
        m.cursor = cursor_;
        if (app_->HookMessage(m)) continue;
        if (toApplication) {
            ApplicationWindowMessage(m);
        } else if (TForm* form = FormOfWindow(posted.window)) {
            app_->Guard([&] { form->WndProc(m); });
        }
    }
    return !batch.empty();
}

// What the application window's procedure does with a message: closing it closes the main
// form, its system menu minimises and restores the application.
void HeadlessBackend::ApplicationWindowMessage(Message& message) {
    TForm* main = app_->MainForm();
    // Masking with 0xFFF0 compares system commands without their low four bits. Messages other
    // than these three are dropped.
    if (message.message == msg::kClose ||
        (message.message == msg::kSysCommand && (message.wParam & 0xFFF0) == kScClose)) {
        if (main) app_->Guard([&] { main->Close(); });
    } else if (message.message == msg::kSysCommand && (message.wParam & 0xFFF0) == kScMinimize) {
        app_->Guard([&] { app_->Minimize(); });
    } else if (message.message == msg::kSysCommand && (message.wParam & 0xFFF0) == kScRestore) {
        app_->Guard([&] { app_->Restore(); });
    }
}

// Each invalid window that still exists counts one paint. The invalid list is cleared either way.
void HeadlessBackend::PaintInvalidWindows() {
    for (std::uintptr_t window : invalid_) {
        if (FormOfWindow(window)) ++paints_[window];
    }
    invalid_.clear();
}

// Returns a copy, which is empty when the form has no window or nothing was recorded for it.
std::vector<std::vector<Rect>> HeadlessBackend::RepaintRequests(const TForm& form) const {
    const FormPeer* window = form.Window();
    const auto it = window ? requests_.find(window->Handle()) : requests_.end();
    return it == requests_.end() ? std::vector<std::vector<Rect>>{} : it->second;
}

int HeadlessBackend::Paints(const TForm& form) const {
    const FormPeer* window = form.Window();
    const auto it = window ? paints_.find(window->Handle()) : paints_.end();
    return it == paints_.end() ? 0 : it->second;
}

void HeadlessBackend::ProcessMessages() {
    ++processMessagesCalls_;
    DeliverPosted();
    PaintInvalidWindows();
}

// Never waits: it delivers rounds until a round takes nothing, then paints once at the end rather
// than between rounds.
void HeadlessBackend::RunMessageLoop() {
    ++loopRuns_;
    while (DeliverPosted()) {
    }
    PaintInvalidWindows();
}

}  // namespace ui::headless
