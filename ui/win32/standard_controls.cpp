/*
 * Makes native child windows for the framework's buttons, check boxes, radio buttons, lists, combo
 * boxes and progress bars, and keeps them in step with those controls. CreateStandardControl picks
 * the peer by the control's type. A peer's Sync copies the control's state into its window and
 * ends with SyncFrame, which places, enables and shows it. Notify turns the window's notification
 * codes back into calls on the control. Each window's user data points at its peer, so FromHwnd
 * can find the peer from a message. A control that has no native window gets a peer whose Sync
 * does nothing.
 */
#include "ui/win32/standard_controls.h"

#include <commctrl.h>

#include "ui/form.h"
#include "ui/std_controls.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {

StandardControl::StandardControl(Win32Backend& backend, TWinControl& control,
                                 const wchar_t* windowClass, DWORD style)
    : backend_(backend), control_(control) {
    // The control must already sit on a form that has a window; that form's handle becomes the
    // parent.
    HWND parent = reinterpret_cast<HWND>(control.ParentForm()->Window()->Handle());
    // The window is created at zero size and without WS_VISIBLE. SyncFrame places and shows it
    // later.
    hwnd_ = CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_TABSTOP | style, 0, 0, 0, 0, parent,
                            nullptr, Instance(), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // This is 8 pt at a fixed 96 dpi, -11 pixels, unlike FontCache, which uses the screen's DPI.
    const int height = -MulDiv(8, 96, 72);
    font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    // The window only borrows the font. The peer deletes it in its destructor, after the window is
    // gone.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

StandardControl::~StandardControl() {
    if (hwnd_) {
        // The user data is cleared before DestroyWindow, so messages sent during destruction find
        // no peer through FromHwnd.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (font_) DeleteObject(font_);
}

StandardControl* StandardControl::FromHwnd(HWND hwnd) {
    return reinterpret_cast<StandardControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void StandardControl::SyncFrame() {
    const Rect r = control_.FormRect();
    int height = r.Height();
    // A drop-down combo box's window height includes its open list, so the list gets 200 pixels
    // below the control's own height.
    if (dynamic_cast<TComboBox*>(&control_)) height += 200;  // room for the drop-down list
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(hwnd_, control_.Enabled());
    // Visible within its form (the form's own visibility hides its child windows anyway).
    bool shown = control_.Visible();
    // Any hidden parent up to the form hides the window. SW_SHOWNA shows it without activating it.
    for (TWinControl* p = control_.Parent(); shown && p && !dynamic_cast<TForm*>(p);
         p = p->Parent()) {
        shown = p->Visible();
    }
    ::ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
}

namespace {

class ButtonWindow final : public StandardControl {
  public:
    ButtonWindow(Win32Backend& backend, TButtonControl& button, DWORD style)
        : StandardControl(backend, button, L"BUTTON", style), button_(button) {}
    void Sync() override {
        SetWindowTextW(Hwnd(), button_.Caption().c_str());
        if (auto* box = dynamic_cast<TCheckBox*>(&button_)) {
            // Neither button style checks itself when clicked, so the window shows only the state
            // this copies from the control.
            SendMessageW(Hwnd(), BM_SETCHECK, box->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        } else if (auto* radio = dynamic_cast<TRadioButton*>(&button_)) {
            SendMessageW(Hwnd(), BM_SETCHECK, radio->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        } else if (auto* bit = dynamic_cast<TBitBtn*>(&button_)) {
            // The last argument redraws the button with its new default or plain border.
            SendMessageW(Hwnd(), BM_SETSTYLE, bit->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                         TRUE);
        }
        SyncFrame();
    }
    void Notify(int code) override {
        // Only clicks are passed on.
        if (code == BN_CLICKED) button_.UserClick();
    }

  private:
    TButtonControl& button_;
};

class ListWindow final : public StandardControl {
  public:
    ListWindow(Win32Backend& backend, TListControl& list, bool combo)
        : StandardControl(
              backend, list, combo ? L"COMBOBOX" : L"LISTBOX",
              combo ? CBS_DROPDOWNLIST | WS_VSCROLL : LBS_NOTIFY | WS_VSCROLL | WS_BORDER),
          list_(list),
          combo_(combo) {}
    void Sync() override {
        const UINT reset = combo_ ? CB_RESETCONTENT : LB_RESETCONTENT;
        const UINT add = combo_ ? CB_ADDSTRING : LB_ADDSTRING;
        const UINT select = combo_ ? CB_SETCURSEL : LB_SETCURSEL;
        // The items are sent again only when the list's version changes. version_ starts at the
        // largest unsigned value, so a first Sync with any other version fills the window.
        if (version_ != list_.ItemsVersion()) {
            version_ = list_.ItemsVersion();
            SendMessageW(Hwnd(), reset, 0, 0);
            for (const auto& item : list_.Items()) {
                SendMessageW(Hwnd(), add, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
        }
        // An ItemIndex of -1 clears the window's selection.
        SendMessageW(Hwnd(), select, static_cast<WPARAM>(list_.ItemIndex()), 0);
        SyncFrame();
    }
    void Notify(int code) override {
        if (combo_ && code == CBN_SELCHANGE) {
            // combo_ is true only for a TComboBox, because CreateStandardControl builds the combo
            // peer only from one.
            auto& combo = static_cast<TComboBox&>(list_);
            combo.UserSelect(static_cast<int>(SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0)));
        } else if (!combo_ && code == LBN_SELCHANGE) {
            list_.SetItemIndex(static_cast<int>(SendMessageW(Hwnd(), LB_GETCURSEL, 0, 0)));
        }
    }

  private:
    TListControl& list_;
    bool combo_;
    unsigned version_ = static_cast<unsigned>(-1);
};

class ProgressWindow final : public StandardControl {
  public:
    ProgressWindow(Win32Backend& backend, TProgressBar& bar)
        : StandardControl(backend, bar, PROGRESS_CLASSW, bar.Smooth() ? PBS_SMOOTH : 0),
          bar_(bar) {}
    void Sync() override {
        const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
        // Smoothness is switched in place on the existing window's style when the control's
        // setting changes.
        const LONG_PTR wanted = bar_.Smooth() ? (style | PBS_SMOOTH) : (style & ~PBS_SMOOTH);
        if (wanted != style) SetWindowLongPtrW(Hwnd(), GWL_STYLE, wanted);
        // PBM_SETRANGE32 takes the whole int range, so values past 65535 also work.
        SendMessageW(Hwnd(), PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min()), bar_.Max());
        SendMessageW(Hwnd(), PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
        SyncFrame();
    }
    void Notify(int) override {}

  private:
    TProgressBar& bar_;
};

class NoWindow final : public ControlPeer {
  public:
    void Sync() override {}
};

}  // namespace

std::unique_ptr<ControlPeer> CreateStandardControl(Win32Backend& backend, TWinControl& control) {
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
        return std::make_unique<ButtonWindow>(backend, *box, BS_CHECKBOX);
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
        return std::make_unique<ButtonWindow>(backend, *radio, BS_RADIOBUTTON);
    }
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) {
        return std::make_unique<ButtonWindow>(backend, *button, BS_PUSHBUTTON);
    }
    // A combo box is itself a TListControl, so it must be matched before the plain list.
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
        return std::make_unique<ListWindow>(backend, *combo, true);
    }
    if (auto* list = dynamic_cast<TListControl*>(&control)) {
        return std::make_unique<ListWindow>(backend, *list, false);
    }
    if (auto* bar = dynamic_cast<TProgressBar*>(&control)) {
        return std::make_unique<ProgressWindow>(backend, *bar);
    }
    // Any other windowed control gets a peer that creates no window and ignores Sync.
    return std::make_unique<NoWindow>();
}

}  // namespace ui::win32
