/*
 * Wraps assorted system calls: sleeping, the tick counter, debug output, beeps, window messages,
 * named mutexes and top-level window lookup. A mutex comes back as an object that owns its handle
 * and reports whether its name was already taken.
 */
#include "platform/win32/win32_system.h"

#include <windows.h>

#include "platform/win32/native.h"
#include "platform/win32/win_handle.h"

namespace platform::win32 {

namespace {

class Win32NamedMutex final : public NamedMutex {
  public:
    Win32NamedMutex(HANDLE h, bool existed) : handle_(h), existed_(existed) {}
    bool AlreadyExisted() const override { return existed_; }

  private:
    WinHandle handle_;
    bool existed_;
};

}  // namespace

// The body calls the API through :: so that it does not recurse into this member.
void Win32System::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

std::uint32_t Win32System::TickCount() {
    return GetTickCount();
}

void Win32System::DebugOutput(const std::wstring& text) {
    OutputDebugStringW(text.c_str());
}

bool Win32System::Beep(std::uint32_t frequency, std::uint32_t milliseconds) {
    return ::Beep(frequency, milliseconds) != FALSE;
}

std::uint32_t Win32System::RegisterMessage(const std::wstring& name) {
    return RegisterWindowMessageW(name.c_str());
}

bool Win32System::BroadcastMessage(std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam, std::uint32_t timeoutMs) {
    DWORD_PTR result = 0;
    // Broadcasts to all top-level windows and skips hung ones; false means a timeout or failure,
    // and the replies are discarded.
    return SendMessageTimeoutW(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs,
                               &result) != 0;
}

std::unique_ptr<NamedMutex> Win32System::CreateNamedMutex(const std::wstring& name) {
    HANDLE h = CreateMutexW(nullptr, FALSE, name.empty() ? nullptr : name.c_str());
    if (!h) return nullptr;
    // This is read right after creation because an existing name still yields a valid handle with
    // ERROR_ALREADY_EXISTS set. An empty name makes an unnamed mutex, which never reports
    // existing.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    return std::make_unique<Win32NamedMutex>(h, existed);
}

Handle Win32System::FindTopWindow(const std::optional<std::wstring>& className,
                                  const std::optional<std::wstring>& title) {
    // An absent class name or title matches any window.
    HWND w =
        FindWindowW(className ? className->c_str() : nullptr, title ? title->c_str() : nullptr);
    return ToHandle(w);
}

}  // namespace platform::win32
