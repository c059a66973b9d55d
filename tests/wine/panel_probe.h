// What the panel probe's two modes share: starting the panel, finding its windows, waiting.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

inline constexpr int kStartSeconds = 600;  // 32-bit programs start slowly where Wine emulates them

struct Process {
    HANDLE handle = nullptr;
    DWORD id = 0;
};

Process Start(const std::wstring& exe, const std::wstring& arguments);
bool Exited(const Process& p, DWORD milliseconds);

struct Search {
    DWORD pid;
    const wchar_t* className;
    HWND found;
    bool anyVisible;
};
// The process's top-level windows: the last of that class, and whether any shows something.
Search Windows(const Process& p, const wchar_t* className);

// Waits up to `seconds` for a window of that class of the process to satisfy `ready`.
template <class Ready>
HWND WaitFor(const Process& p, const wchar_t* className, int seconds, Ready ready) {
    for (int i = 0; i < seconds * 10; ++i) {
        const Search s = Windows(p, className);
        if (s.found && ready(s.found)) return s.found;
        if (Exited(p, 100)) return nullptr;
    }
    return nullptr;
}

// The installer's exit message to every top-level window.
bool BroadcastExit();

}  // namespace probe

// The driving mode (panel_drive.cpp).
int DriveMain(const std::wstring& exe, const std::wstring& folder);
