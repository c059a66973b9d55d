// A hidden window of the application that receives the timers' ticks and the tray icon's
// mouse messages, and owns the popup menus while they are open.
#pragma once

#include "ui/win32/windows_include.h"

#include <map>
#include <memory>

#include "ui/backend.h"

namespace ui {
class TTimer;
class TCTrayIcon;
}  // namespace ui

namespace ui::win32 {

class Win32Backend;

class UtilityWindow {
  public:
    explicit UtilityWindow(Win32Backend& backend);
    ~UtilityWindow();
    UtilityWindow(const UtilityWindow&) = delete;
    UtilityWindow& operator=(const UtilityWindow&) = delete;

    HWND Hwnd() const { return hwnd_; }
    // Starts, restarts or stops a timer after its model changed.
    void SyncTimer(TTimer& timer);
    void ForgetTimer(TTimer& timer);
    void SetTray(TCTrayIcon* tray) { tray_ = tray; }

    static constexpr UINT kTrayMessage = WM_APP + 1;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    Win32Backend& backend_;
    HWND hwnd_ = nullptr;
    std::map<UINT_PTR, TTimer*> timers_;
    std::map<TTimer*, UINT_PTR> ids_;
    UINT_PTR nextId_ = 1;
    TCTrayIcon* tray_ = nullptr;
};

std::unique_ptr<TimerPeer> CreateTimerPeer(Win32Backend& backend, TTimer& timer);
std::unique_ptr<TrayPeer> CreateTrayPeer(Win32Backend& backend, TCTrayIcon& tray);

}  // namespace ui::win32
