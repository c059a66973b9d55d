// System port: sleep, debug output, beep, window messages, named mutex, window lookup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/types.h"

namespace platform {

// An open named mutex; closing the object closes the handle.
class NamedMutex {
  public:
    virtual ~NamedMutex() = default;
    // True when the mutex existed before this call (ERROR_ALREADY_EXISTS).
    virtual bool AlreadyExisted() const = 0;
};

class System {
  public:
    virtual ~System() = default;

    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Milliseconds since start (GetTickCount).
    virtual std::uint32_t TickCount() = 0;
    // OutputDebugStringW.
    virtual void DebugOutput(const std::wstring& text) = 0;
    // Beep(frequency, duration); false when the system has no speaker to beep on.
    virtual bool Beep(std::uint32_t frequency, std::uint32_t milliseconds) = 0;
    // RegisterWindowMessageW: the same name (any case) gives the same number, 0xC000..0xFFFF.
    virtual std::uint32_t RegisterMessage(const std::wstring& name) = 0;
    // SendMessageTimeoutW(HWND_BROADCAST, ..., SMTO_ABORTIFHUNG, timeout); false on failure.
    virtual bool BroadcastMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam, std::uint32_t timeoutMs) = 0;
    // CreateMutexW(nullptr, FALSE, name); null when it cannot be created.
    virtual std::unique_ptr<NamedMutex> CreateNamedMutex(const std::wstring& name) = 0;
    // FindWindowW; a nullopt argument matches any. 0 when not found.
    virtual Handle FindTopWindow(const std::optional<std::wstring>& className,
                                 const std::optional<std::wstring>& title) = 0;
};

}  // namespace platform
