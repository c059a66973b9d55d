// Simulated system services: a virtual clock, captured debug output and beeps, registered
// messages, recorded broadcasts delivered to listeners, named mutexes and a window list.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/sim/sim_handles.h"
#include "platform/system.h"

namespace platform::sim {

struct SimBroadcast {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::uint32_t timeoutMs;
};

class SimSystem final : public System {
  public:
    explicit SimSystem(SimHandles& handles) : handles_(handles) {}

    void Sleep(std::uint32_t milliseconds) override { AdvanceClock(milliseconds); }
    std::uint32_t TickCount() override { return clock_; }
    void DebugOutput(const std::wstring& text) override { debug_.push_back(text); }
    bool Beep(std::uint32_t frequency, std::uint32_t milliseconds) override;
    std::uint32_t RegisterMessage(const std::wstring& name) override;
    bool BroadcastMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                          std::uint32_t timeoutMs) override;
    std::unique_ptr<NamedMutex> CreateNamedMutex(const std::wstring& name) override;
    Handle FindTopWindow(const std::optional<std::wstring>& className,
                         const std::optional<std::wstring>& title) override;

    // Inspection and set-up by tests.
    const std::vector<std::wstring>& debugOutput() const { return debug_; }
    // Debug output joined into one text (lines are written with their own line ends).
    std::wstring DebugText() const;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& beeps() const { return beeps_; }
    const std::vector<SimBroadcast>& broadcasts() const { return broadcasts_; }
    void OnBroadcast(std::function<void(const SimBroadcast&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    Handle AddWindow(const std::wstring& className, const std::wstring& title);
    void RemoveWindow(Handle window);
    // The clock moves on; what a test scheduled for the time passed happens, in time order.
    void AdvanceClock(std::uint32_t milliseconds);
    // `action` happens once the clock has moved on by `milliseconds` (another program's doing,
    // such as a program that ends a while after it was asked to).
    void After(std::uint32_t milliseconds, std::function<void()> action);

  private:
    friend class SimNamedMutex;
    SimHandles& handles_;
    std::uint32_t clock_ = 1000;
    std::multimap<std::uint32_t, std::function<void()>> scheduled_;  // clock time -> action
    std::vector<std::wstring> debug_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps_;
    std::map<std::wstring, std::uint32_t> messages_;  // upper-cased name -> number
    std::vector<SimBroadcast> broadcasts_;
    std::vector<std::function<void(const SimBroadcast&)>> listeners_;
    std::map<std::wstring, int> mutexes_;  // name (case-sensitive) -> open handles
    struct Window {
        Handle handle;
        std::wstring className;
        std::wstring title;
    };
    std::vector<Window> windows_;
};

}  // namespace platform::sim
