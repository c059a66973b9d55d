// Drives AudioPanel.exe from inside Wine and checks what a user and the installer see:
// one instance only, "-start" hides it, the installer's exit message closes it, its tray icon
// comes and goes. panel_probe PATH\AudioPanel.exe; exit code 0 when every check held.
// panel_probe --drive ... works the panel on a script's commands (panel_drive.cpp).
// panel_probe --exit broadcasts the installer's exit message once and ends (0 when it was sent).
#include "tests/wine/panel_probe.h"

#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::fputs(ok ? "ok   " : "FAIL ", stdout);
    std::fputs(what, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    if (!ok) ++failures;
}

bool TrayIconPresent(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = 1;
    return owner && Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// A debug-output monitor (the DBWIN protocol): collects the processes that wrote the main
// window's destroy trace, which is where the shutdown sequence runs.
class DebugMonitor {
  public:
    DebugMonitor() {
        buffer_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                     L"DBWIN_BUFFER");
        bufferReady_ = CreateEventW(nullptr, FALSE, TRUE, L"DBWIN_BUFFER_READY");
        dataReady_ = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        view_ = buffer_
                    ? static_cast<const char*>(MapViewOfFile(buffer_, FILE_MAP_READ, 0, 0, 4096))
                    : nullptr;
        if (view_ && bufferReady_ && dataReady_) thread_ = std::thread([this] { Run(); });
    }
    ~DebugMonitor() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (view_) UnmapViewOfFile(view_);
        for (HANDLE h : {buffer_, bufferReady_, dataReady_}) {
            if (h) CloseHandle(h);
        }
    }
    bool Working() const { return thread_.joinable(); }
    bool Destroyed(DWORD pid) {
        std::lock_guard<std::mutex> lock(mutex_);
        return destroyed_.count(pid) != 0;
    }

  private:
    void Run() {
        while (!stop_) {
            if (WaitForSingleObject(dataReady_, 100) != WAIT_OBJECT_0) continue;
            DWORD pid = 0;
            std::memcpy(&pid, view_, sizeof(pid));
            const std::string text(view_ + sizeof(pid),
                                   strnlen(view_ + sizeof(pid), 4096 - sizeof(pid)));
            if (text.find("TAudioMainForm::FormDestroy") != std::string::npos) {
                std::lock_guard<std::mutex> lock(mutex_);
                destroyed_.insert(pid);
            }
            SetEvent(bufferReady_);
        }
    }

    HANDLE buffer_ = nullptr;
    HANDLE bufferReady_ = nullptr;
    HANDLE dataReady_ = nullptr;
    const char* view_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::set<DWORD> destroyed_;
};

}  // namespace

namespace probe {

Process Start(const std::wstring& exe, const std::wstring& arguments) {
    std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    Process p;
    if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        p.handle = pi.hProcess;
        p.id = pi.dwProcessId;
    }
    return p;
}

bool Exited(const Process& p, DWORD milliseconds) {
    return WaitForSingleObject(p.handle, milliseconds) == WAIT_OBJECT_0;
}

namespace {

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (s->className && std::wstring(name) == s->className) s->found = hwnd;
    // The tray's hidden helper window and zero-sized application window show nothing.
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (IsWindowVisible(hwnd) && r.right - r.left > 1 && r.bottom - r.top > 1) s->anyVisible = true;
    return TRUE;
}

}  // namespace

Search Windows(const Process& p, const wchar_t* className) {
    Search s{p.id, className, nullptr, false};
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&s));
    return s;
}

bool BroadcastExit() {
    const UINT message = RegisterWindowMessageW(L"WM_Vyre7AxxAPP_EXIT");
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) !=
           0;
}

}  // namespace probe

int wmain(int argc, wchar_t** argv) {
    using namespace probe;
    if (argc == 4 && std::wstring(argv[1]) == L"--drive") return DriveMain(argv[2], argv[3]);
    if (argc == 2 && std::wstring(argv[1]) == L"--exit") return BroadcastExit() ? 0 : 1;
    if (argc < 2) {
        std::fputs("usage: panel_probe AudioPanel.exe | --drive AudioPanel.exe FOLDER | --exit\n",
                   stderr);
        return 2;
    }
    const std::wstring exe = argv[1];
    const int startSeconds = kStartSeconds;
    DebugMonitor monitor;
    Check(monitor.Working(), "the debug-output monitor listens");

    // First instance: an 800 x 500 borderless window, its application window and tray icon.
    Process first = Start(exe, L"");
    Check(first.handle != nullptr, "the panel starts");
    HWND main = WaitFor(first, L"TAudioMainForm", startSeconds,
                        [](HWND w) { return IsWindowVisible(w) != FALSE; });
    Check(main != nullptr, "its main window shows");
    RECT client{};
    GetClientRect(main, &client);
    Check(client.right == 800 && client.bottom == 500,
          "the main window's client area is 800 x 500");
    Check((GetWindowLongW(main, GWL_STYLE) & WS_CAPTION) == 0,
          "the main window has no border or caption");
    // The start-up titles the application with the configured InstallAppTitle.
    Check(FindWindowW(L"TApplication", L"Vyre 7.1 USB Audio") != nullptr,
          "its application window is found by class and title");
    const HWND trayOwner = Windows(first, L"TPUtilWindow").found;
    Check(TrayIconPresent(trayOwner), "its tray icon is added");

    // Second instance: ends by itself, never shows a window, the first one stays.
    Process second = Start(exe, L"");
    bool secondShowed = false;
    bool secondEnded = false;
    for (int i = 0; i < startSeconds * 10 && !secondEnded; ++i) {
        if (Windows(second, nullptr).anyVisible) secondShowed = true;
        secondEnded = Exited(second, 100);
    }
    DWORD code = 1;
    GetExitCodeProcess(second.handle, &code);
    Check(secondEnded && code == 0, "a second instance ends by itself with result 0");
    Check(!secondShowed, "the second instance never shows a window");
    Check(!Exited(first, 0) && IsWindowVisible(main),
          "the first instance keeps running and showing");

    // The installer's exit message closes it; its tray icon goes with it.
    Check(BroadcastExit(), "the exit message is broadcast");
    Check(Exited(first, 60000), "the panel closes on the exit message");
    GetExitCodeProcess(first.handle, &code);
    Check(code == 0, "the panel ends with result 0");
    Check(!TrayIconPresent(trayOwner), "its tray icon is removed");
    Check(monitor.Destroyed(first.id), "the panel ran its shutdown");

    // Started with "-start": minimised, its application window hidden, no window to see.
    Process hidden = Start(exe, L"-start");
    HWND app =
        WaitFor(hidden, L"TApplication", startSeconds, [](HWND w) { return IsIconic(w) != FALSE; });
    Check(app != nullptr, "with -start the application is minimised");
    Sleep(2000);
    const Search s = Windows(hidden, L"TAudioMainForm");
    Check(s.found != nullptr && !IsWindowVisible(s.found), "with -start the main window is hidden");
    Check(app && !IsWindowVisible(app),
          "with -start the application window is hidden (no taskbar button)");
    Check(!s.anyVisible, "with -start nothing of the panel is visible");
    BroadcastExit();
    Check(Exited(hidden, 60000), "the hidden panel closes on the exit message");
    Sleep(500);
    Check(monitor.Destroyed(hidden.id), "the hidden panel ran its shutdown");

    for (Process* p : {&first, &second, &hidden}) {
        if (p->handle && !Exited(*p, 0)) TerminateProcess(p->handle, 1);
        if (p->handle) CloseHandle(p->handle);
    }
    std::fputs(failures == 0 ? "panel_probe: all checks held\n" : "panel_probe: checks failed\n",
               stdout);
    return failures == 0 ? 0 : 1;
}
