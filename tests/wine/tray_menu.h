// The panel's tray menu opened and walked with the keyboard, for the probes under Wine, whose
// tray icon may not be on any screen to click: the right-button release goes to the tray
// icon's window as the icon's own callback message, so the panel opens its popup menu as
// after a right click on the icon; each key then goes to the menu as a key press.
#pragma once

#include <windows.h>

#include <string>

namespace traymenu {

// The toolkit's tray callback message (the notification icon's uCallbackMessage).
inline constexpr UINT kTrayCallback = WM_APP + 1;

struct MenuSearch {
    DWORD pid;  // 0: any process
    HWND found;
};

inline BOOL CALLBACK TakeVisibleMenu(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<MenuSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if ((s->pid == 0 || owner == s->pid) && std::wstring(name) == L"#32768" &&
        IsWindowVisible(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Popup menus are windows of the class "#32768" of the process showing them: the topmost
// visible one of process `pid` (of any process when 0), or none.
inline HWND VisibleMenu(DWORD pid) {
    MenuSearch s{pid, nullptr};
    EnumWindows(&TakeVisibleMenu, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Asks the tray window for its menu and waits up to `seconds` for it to show.
inline HWND OpenTrayMenu(HWND tray, DWORD pid, int seconds) {
    PostMessageW(tray, kTrayCallback, 0, WM_RBUTTONUP);
    for (int i = 0; i < seconds * 10; ++i) {
        if (HWND menu = VisibleMenu(pid)) return menu;
        Sleep(100);
    }
    return nullptr;
}

// One key pressed and released on the menu on top (`menu` when none shows), then a pause
// for the menu to follow it.
inline void PressKey(HWND menu, DWORD pid, UINT key) {
    HWND target = VisibleMenu(pid);
    if (target == nullptr) target = menu;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    Sleep(300);
}

// Waits up to `seconds` for every menu of the process to close.
inline bool MenuClosed(DWORD pid, int seconds) {
    for (int i = 0; i < seconds * 10 && VisibleMenu(pid) != nullptr; ++i)
        Sleep(100);
    return VisibleMenu(pid) == nullptr;
}

}  // namespace traymenu
