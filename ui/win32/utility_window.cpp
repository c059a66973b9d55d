/*
 * Runs a hidden tool window that receives timer ticks and notification-area icon callbacks for the
 * backend. SyncTimer and ForgetTimer keep two maps in step, one from timer id to TTimer and one
 * from TTimer to id, and WindowProc uses the first to find which TTimer a WM_TIMER belongs to.
 * TimerSlot and TrayIconSlot are peers that pass model changes to this window: a timer slot
 * re-syncs its timer on Sync and forgets it when destroyed. A tray slot registers itself as the
 * window's tray, adds, modifies or removes the shell icon, and clears the registration when
 * destroyed.
 */
#include "ui/win32/utility_window.h"

#include <shellapi.h>

#include "ui/application.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {

// Creates a zero-size popup with no parent, then stores this pointer in GWLP_USERDATA so the
// static WindowProc can find the object. Messages that arrive before that see a null pointer and
// go to DefWindowProcW.
UtilityWindow::UtilityWindow(Win32Backend& backend) : backend_(backend) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &UtilityWindow::WindowProc;
    wc.hInstance = Instance();
    wc.lpszClassName = L"TPUtilWindow";
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"TPUtilWindow", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, Instance(), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Userdata is cleared before the window is destroyed, so messages sent during destruction no
// longer reach this object.
UtilityWindow::~UtilityWindow() {
    for (const auto& [id, timer] : timers_)
        KillTimer(hwnd_, id);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

// Any earlier id is dropped first, so a change of interval or enabled state sets the timer up
// again under a new id. A disabled timer or an interval of 0 leaves none. Because ids are never
// reused, a WM_TIMER already queued under the old id finds no entry and is ignored.
void UtilityWindow::SyncTimer(TTimer& timer) {
    ForgetTimer(timer);
    if (!timer.Enabled() || timer.Interval() == 0) return;
    const UINT_PTR id = nextId_++;
    // The maps change only if SetTimer succeeds, so an unknown id never reaches Tick.
    if (SetTimer(hwnd_, id, timer.Interval(), nullptr)) {
        timers_[id] = &timer;
        ids_[&timer] = id;
    }
}

// Does nothing for a timer that has no timer set.
void UtilityWindow::ForgetTimer(TTimer& timer) {
    auto it = ids_.find(&timer);
    if (it == ids_.end()) return;
    KillTimer(hwnd_, it->second);
    timers_.erase(it->second);
    ids_.erase(it);
}

LRESULT CALLBACK UtilityWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<UtilityWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_TIMER) {
        // For WM_TIMER, wParam carries the timer id given to SetTimer.
        auto it = self->timers_.find(wParam);
        if (it != self->timers_.end()) it->second->Tick();
        return 0;
    }
    if (self && message == kTrayMessage) {
        // tray_ is null while no tray slot is registered; the callback is then dropped.
        if (TCTrayIcon* tray = self->tray_) {
            self->backend_.App().Guard(
                [&] { tray->IconMouseMessage(static_cast<std::uint32_t>(lParam)); });
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

namespace {

class TimerSlot final : public TimerPeer {
  public:
    TimerSlot(Win32Backend& backend, TTimer& timer) : backend_(backend), timer_(timer) {}
    ~TimerSlot() override { backend_.Utility().ForgetTimer(timer_); }
    void Sync() override { backend_.Utility().SyncTimer(timer_); }

  private:
    Win32Backend& backend_;
    TTimer& timer_;
};

// The notification-area icon through Shell_NotifyIconW.
class TrayIconSlot final : public TrayPeer {
  public:
    TrayIconSlot(Win32Backend& backend, TCTrayIcon& tray) : backend_(backend), tray_(tray) {
        backend_.Utility().SetTray(&tray_);
    }
    ~TrayIconSlot() override {
        Remove();
        backend_.Utility().SetTray(nullptr);
    }
    // A hidden tray removes the icon. Otherwise the first successful call adds it, and later calls
    // modify it.
    void Sync() override {
        if (!tray_.Visible()) {
            Remove();
            return;
        }
        NOTIFYICONDATAW data = Data();
        data.uFlags = NIF_MESSAGE | NIF_TIP | NIF_ICON;
        data.uCallbackMessage = UtilityWindow::kTrayMessage;
        const Picture* icon = tray_.CurrentIcon();
        const GdiplusPicture* gdi = icon ? AsGdiplus(*icon) : nullptr;
        // Falls back to the stock application icon when there is no current picture or it has no
        // small icon.
        data.hIcon = gdi && gdi->SmallIcon()
                         ? gdi->SmallIcon()
                         : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        // The hint is cut to fit szTip and always ends with a null.
        lstrcpynW(data.szTip, tray_.Hint().c_str(), ARRAYSIZE(data.szTip));
        // Once set, added_ stays true even if a modify fails, so no second NIM_ADD is tried for an
        // icon that is already there. A failed add leaves it false, so the next Sync tries the add
        // again.
        added_ = Shell_NotifyIconW(added_ ? NIM_MODIFY : NIM_ADD, &data) != FALSE || added_;
    }

  private:
    // Every call names the icon by this window and uID 1, so add, modify and delete all refer to
    // the same icon.
    NOTIFYICONDATAW Data() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = backend_.Utility().Hwnd();
        data.uID = 1;
        return data;
    }
    void Remove() {
        if (!added_) return;
        NOTIFYICONDATAW data = Data();
        Shell_NotifyIconW(NIM_DELETE, &data);
        added_ = false;
    }

    Win32Backend& backend_;
    TCTrayIcon& tray_;
    bool added_ = false;
};

}  // namespace

std::unique_ptr<TimerPeer> CreateTimerPeer(Win32Backend& backend, TTimer& timer) {
    return std::make_unique<TimerSlot>(backend, timer);
}

std::unique_ptr<TrayPeer> CreateTrayPeer(Win32Backend& backend, TCTrayIcon& tray) {
    return std::make_unique<TrayIconSlot>(backend, tray);
}

}  // namespace ui::win32
