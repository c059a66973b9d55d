// The probe's driving mode: panel_probe --drive PATH\AudioPanel.exe FOLDER
// Starts the panel in demo mode and works it as a user would, on commands a script writes to
// FOLDER (each a file "command", removed when taken; the answer is the file "done" holding
// "ok" or "fail: why"):
//   menu I J   right click on the tray icon (its callback message, as the notification area
//              sends it), then the keyboard: down to top-level entry I, right into its
//              submenu, down to entry J, Enter (entries count from 0)
//   settle     waits until the panel has handled what it was sent (a click, say)
//   quit       the installer's exit message; the panel must end
// Once the panel shows, FOLDER\window holds its client area on the screen, "left top", and
// the commands are taken. The exit code is 0 when the panel ended on "quit".
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/wine/panel_probe.h"
#include "tests/wine/tray_menu.h"

namespace {

std::wstring Join(const std::wstring& folder, const wchar_t* name) {
    return folder + L"\\" + name;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Answer(const std::wstring& folder, const std::string& text) {
    const std::wstring part = Join(folder, L"done.part");
    std::ofstream(part.c_str()) << text << "\n";
    MoveFileExW(part.c_str(), Join(folder, L"done").c_str(), MOVEFILE_REPLACE_EXISTING);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// Waits until the panel has handled everything sent before (its window answers).
bool Settled(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result) != 0;
}

std::string ChooseFromTrayMenu(const probe::Process& panel, HWND main, int entry, int subEntry) {
    const HWND tray = probe::Windows(panel, L"TPUtilWindow").found;
    if (tray == nullptr) return "fail: no tray window";
    const HWND menu = traymenu::OpenTrayMenu(tray, panel.id, 60);
    if (menu == nullptr) return "fail: the tray menu did not open";
    for (int i = 0; i <= entry; ++i)
        traymenu::PressKey(menu, panel.id, VK_DOWN);
    traymenu::PressKey(menu, panel.id, VK_RIGHT);
    for (int i = 0; i < subEntry; ++i)
        traymenu::PressKey(menu, panel.id, VK_DOWN);
    traymenu::PressKey(menu, panel.id, VK_RETURN);
    if (!traymenu::MenuClosed(panel.id, 60)) return "fail: the tray menu stayed open";
    return Settled(main) ? "ok" : "fail: the panel does not answer";
}

}  // namespace

int DriveMain(const std::wstring& exe, const std::wstring& folder) {
    probe::Process panel = probe::Start(exe, L"-demo");
    if (panel.handle == nullptr) {
        std::printf("fail: the panel did not start\n");
        return 1;
    }
    const HWND main = probe::WaitFor(panel, L"TAudioMainForm", probe::kStartSeconds,
                                     [](HWND w) { return IsWindowVisible(w) != FALSE; });
    if (main == nullptr || !Settled(main)) {
        std::printf("fail: the panel's window did not show\n");
        TerminateProcess(panel.handle, 1);
        return 1;
    }
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    {
        const std::wstring part = Join(folder, L"window.part");
        std::ofstream(part.c_str()) << origin.x << " " << origin.y << "\n";
        MoveFileExW(part.c_str(), Join(folder, L"window").c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    const std::wstring commandFile = Join(folder, L"command");
    while (!probe::Exited(panel, 0)) {
        if (!Exists(commandFile)) {
            Sleep(100);
            continue;
        }
        std::string text;
        {
            std::ifstream in(commandFile.c_str());
            std::getline(in, text);
        }
        DeleteFileW(commandFile.c_str());
        std::istringstream words(text);
        std::string verb;
        words >> verb;
        if (verb == "menu") {
            int entry = -1, subEntry = -1;
            words >> entry >> subEntry;
            Answer(folder, entry < 0 || subEntry < 0
                               ? "fail: menu I J"
                               : ChooseFromTrayMenu(panel, main, entry, subEntry));
        } else if (verb == "settle") {
            Answer(folder, Settled(main) ? "ok" : "fail: the panel does not answer");
        } else if (verb == "quit") {
            probe::BroadcastExit();
            const bool ended = probe::Exited(panel, 120000);
            Answer(folder, ended ? "ok" : "fail: the panel did not end");
            if (!ended) TerminateProcess(panel.handle, 1);
            CloseHandle(panel.handle);
            return ended ? 0 : 1;
        } else {
            Answer(folder, "fail: unknown command " + text);
        }
    }
    Answer(folder, "fail: the panel ended by itself");
    CloseHandle(panel.handle);
    return 1;
}
