// Hands out handle values and counts the ones still open, so that tests can prove that
// every path closes what it opened.
#pragma once

#include <cstdint>
#include <set>

#include "platform/types.h"

namespace platform::sim {

class SimHandles {
  public:
    explicit SimHandles(Handle first = 0x1000) : next_(first) {}
    Handle Open() {
        Handle h = next_;
        next_ += 4;
        open_.insert(h);
        return h;
    }
    // Opens a value handed out before and closed since (Windows reuses handle values and
    // addresses).
    Handle Reopen(Handle h) {
        open_.insert(h);
        return h;
    }
    bool IsOpen(Handle h) const { return open_.count(h) != 0; }
    bool Close(Handle h) { return open_.erase(h) != 0; }
    std::size_t OpenCount() const { return open_.size(); }

  private:
    Handle next_;
    std::set<Handle> open_;
};

}  // namespace platform::sim
