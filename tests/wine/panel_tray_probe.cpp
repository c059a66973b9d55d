// Opens the running panel's tray menu and walks it with the keyboard (tray_menu.h):
//   panel_tray_probe KEY...   (KEY: up, down, right, left, return, escape)
// Exit code 0 when the menu opened and every key was sent, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/tray_menu.h"

namespace {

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
    HWND menu = traymenu::OpenTrayMenu(tray, 0, 10);
    if (menu == nullptr) {
        std::fwprintf(stderr, L"panel_tray_probe: the tray menu did not open\n");
        return 1;
    }
    for (UINT key : keys)
        traymenu::PressKey(menu, 0, key);
    return 0;
}
