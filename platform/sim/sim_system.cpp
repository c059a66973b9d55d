/*
 * Simulated system services on a shared handle table. A virtual clock starts at 1000 ms, and
 * Sleep, Beep and AdvanceClock move it forward, running actions queued by After in time order. The
 * class also keeps registered message numbers, broadcasts passed to listeners, named mutexes with
 * open counts, and a window list in Z order. SimNamedMutex works directly on SimSystem's private
 * handles and counts as a friend, and holds a reference to it, so no mutex may outlive its
 * SimSystem.
 */
#include "platform/sim/sim_system.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::sim {

class SimNamedMutex final : public NamedMutex {
  public:
    // Each object opens its own handle, even when the name already exists.
    SimNamedMutex(SimSystem& system, std::wstring name, bool existed)
        : system_(system),
          name_(std::move(name)),
          existed_(existed),
          handle_(system.handles_.Open()) {}
    ~SimNamedMutex() override {
        system_.handles_.Close(handle_);
        // An unnamed mutex is never counted. A named one erases its entry at zero, so the next
        // create of that name reports that it did not exist.
        if (!name_.empty() && --system_.mutexes_[name_] == 0) system_.mutexes_.erase(name_);
    }
    bool AlreadyExisted() const override { return existed_; }

  private:
    SimSystem& system_;
    std::wstring name_;
    bool existed_;
    Handle handle_;
};

void SimSystem::AdvanceClock(std::uint32_t milliseconds) {
    // `until` is fixed before any action runs. Example: at 1000, AdvanceClock(100) runs an action
    // due at 1050, and if that action calls After(30), the new action is due at 1080 and also runs
    // in this same call.
    const std::uint32_t until = clock_ + milliseconds;
    while (!scheduled_.empty() && scheduled_.begin()->first <= until) {
        auto due = scheduled_.begin();
        clock_ = std::max(clock_, due->first);
        // The action is moved out and erased before it runs, so it can add to `scheduled_` without
        // disturbing this loop.
        std::function<void()> action = std::move(due->second);
        scheduled_.erase(due);
        action();  // may schedule another
    }
    clock_ = until;
}

void SimSystem::After(std::uint32_t milliseconds, std::function<void()> action) {
    // A multimap inserts equal times after the existing ones, so actions due at the same time run
    // in the order they were added.
    scheduled_.emplace(clock_ + milliseconds, std::move(action));
}

bool SimSystem::Beep(std::uint32_t frequency, std::uint32_t milliseconds) {
    beeps_.emplace_back(frequency, milliseconds);
    // A beep uses virtual time, so any action that falls due during it runs.
    AdvanceClock(milliseconds);
    return true;
}

std::uint32_t SimSystem::RegisterMessage(const std::wstring& name) {
    if (name.empty()) return 0;
    auto key = text::Upper(name);
    auto it = messages_.find(key);
    if (it != messages_.end()) return it->second;
    // Numbers follow first registration. The first name gives 0xC000, the next 0xC001, and a name
    // seen again in any case gives its old number.
    auto number = static_cast<std::uint32_t>(0xC000 + messages_.size());
    messages_[key] = number;
    return number;
}

bool SimSystem::BroadcastMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                 std::uint32_t timeoutMs) {
    SimBroadcast b{message, wParam, lParam, timeoutMs};
    broadcasts_.push_back(b);
    // The loop iterates a copy, so a listener added during delivery only hears later broadcasts.
    auto listeners = listeners_;  // a listener may add another
    for (auto& l : listeners)
        l(b);
    return true;
}

std::unique_ptr<NamedMutex> SimSystem::CreateNamedMutex(const std::wstring& name) {
    if (name.find(L'\\') != std::wstring::npos && name.rfind(L"Global\\", 0) != 0 &&
        name.rfind(L"Local\\", 0) != 0)
        return nullptr;  // ERROR_PATH_NOT_FOUND on Windows
    // The post-increment makes the first create of a name see 0, so not existed, and the second
    // see 1, so existed.
    bool existed = !name.empty() && mutexes_[name]++ > 0;
    return std::make_unique<SimNamedMutex>(*this, name, existed);
}

Handle SimSystem::FindTopWindow(const std::optional<std::wstring>& className,
                                const std::optional<std::wstring>& title) {
    // The front of the list is the top of the Z order, so the newest matching window wins.
    for (const auto& w : windows_) {
        if (className && !text::EqualsNoCase(*className, w.className)) continue;
        if (title && !text::EqualsNoCase(*title, w.title)) continue;
        return w.handle;
    }
    return 0;
}

Handle SimSystem::AddWindow(const std::wstring& className, const std::wstring& title) {
    // Example: the first window gets 0x10004 and the second 0x10008.
    Handle h = 0x10000 + 4 * (windows_.size() + 1);
    windows_.insert(windows_.begin(), {h, className, title});  // newest on top of the Z order
    return h;
}

void SimSystem::RemoveWindow(Handle window) {
    // An unknown handle removes nothing.
    std::erase_if(windows_, [&](const Window& w) { return w.handle == window; });
}

std::wstring SimSystem::DebugText() const {
    std::wstring all;
    for (const auto& line : debug_)
        all += line;
    return all;
}

}  // namespace platform::sim
