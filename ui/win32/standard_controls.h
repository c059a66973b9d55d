// Windowed controls as the system's standard controls, children of their form's window.
#pragma once

#include "ui/win32/windows_include.h"

#include <memory>

#include "ui/backend.h"

namespace ui {
class TWinControl;
}

namespace ui::win32 {

class Win32Backend;

class StandardControl : public ControlPeer {
  public:
    ~StandardControl() override;
    // A notification code from WM_COMMAND (BN_CLICKED, CBN_SELCHANGE ...).
    virtual void Notify(int code) = 0;
    static StandardControl* FromHwnd(HWND hwnd);

  protected:
    StandardControl(Win32Backend& backend, TWinControl& control, const wchar_t* windowClass,
                    DWORD style);
    // Position, size, visibility and enabled state from the model.
    void SyncFrame();
    HWND Hwnd() const { return hwnd_; }
    Win32Backend& Backend() const { return backend_; }

  private:
    Win32Backend& backend_;
    TWinControl& control_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
};

// A peer for the control, or one that shows nothing for kinds without a standard control.
std::unique_ptr<ControlPeer> CreateStandardControl(Win32Backend& backend, TWinControl& control);

}  // namespace ui::win32
