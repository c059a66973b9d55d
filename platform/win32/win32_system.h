/*
 * Declares the Win32 system adapter for timing, debug output, beeps, window messages, named
 * mutexes and window lookup. CreateNamedMutex returns null when the mutex cannot be created;
 * otherwise the caller owns the returned object and, with it, the mutex handle.
 */
#pragma once

#include "platform/system.h"

namespace platform::win32 {

class Win32System final : public System {
  public:
    void Sleep(std::uint32_t milliseconds) override;
    std::uint32_t TickCount() override;
    void DebugOutput(const std::wstring& text) override;
    bool Beep(std::uint32_t frequency, std::uint32_t milliseconds) override;
    std::uint32_t RegisterMessage(const std::wstring& name) override;
    bool BroadcastMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                          std::uint32_t timeoutMs) override;
    std::unique_ptr<NamedMutex> CreateNamedMutex(const std::wstring& name) override;
    Handle FindTopWindow(const std::optional<std::wstring>& className,
                         const std::optional<std::wstring>& title) override;
};

}  // namespace platform::win32
