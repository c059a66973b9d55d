// Opens the running panel's tray menu and walks it with the keyboard, for tests under Wine,
// whose tray icon may not be on any screen to click:
//   panel_tray_probe KEY...   (KEY: up, down, right, left, return, escape)
// The right-button release is sent to the tray icon's window as the icon's own callback
// message, so the panel opens its popup menu as after a right click on the icon; each key
// then goes to the menu as a key press. Exit code 0 when the menu opened and every key was
// sent, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;  // the toolkit's tray callback message

BOOL CALLBACK TakeVisibleMenu(HWND hwnd, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) == L"#32768" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleMenu() {
    HWND found = nullptr;
    EnumWindows(TakeVisibleMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND WaitForMenu() {
    for (int i = 0; i < 100; ++i) {
        if (HWND menu = VisibleMenu()) return menu;
        Sleep(100);
    }
    return nullptr;
}

UINT KeyCode(const std::wstring& key) {
    if (key == L"up") return VK_UP;
    if (key == L"down") return VK_DOWN;
    if (key == L"right") return VK_RIGHT;
    if (key == L"left") return VK_LEFT;
    if (key == L"return") return VK_RETURN;
    if (key == L"escape") return VK_ESCAPE;
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<UINT> keys;
    for (int i = 1; i < argc; ++i) {
        const UINT code = KeyCode(argv[i]);
        if (code == 0) {
            std::fwprintf(stderr, L"panel_tray_probe: unknown key %ls\n", argv[i]);
            return 1;
        }
        keys.push_back(code);
    }
    HWND tray = FindWindowW(L"TPUtilWindow", nullptr);
    if (tray == nullptr) {
        std::fwprintf(stderr, L"panel_tray_probe: no panel running\n");
        return 1;
    }
    PostMessageW(tray, kTrayMessage, 0, WM_RBUTTONUP);
    HWND menu = WaitForMenu();
    if (menu == nullptr) {
        std::fwprintf(stderr, L"panel_tray_probe: the tray menu did not open\n");
        return 1;
    }
    for (UINT key : keys) {
        Sleep(300);
        HWND target = VisibleMenu();
        PostMessageW(target != nullptr ? target : menu, WM_KEYDOWN, key, 1);
    }
    return 0;
}
