// Hands out handle values for the virtual device's objects and counts those still open, so
// that tests can prove that every path gives back what it opened.
#pragma once

#include <cstddef>
#include <set>

#include "platform/types.h"

namespace platform::sim {

class DeviceHandleCount {
  public:
    Handle Open() {
        Handle h = next_;
        next_ += 4;
        open_.insert(h);
        return h;
    }
    bool IsOpen(Handle h) const { return open_.count(h) != 0; }
    bool Close(Handle h) { return open_.erase(h) != 0; }
    std::size_t OpenCount() const { return open_.size(); }

  private:
    Handle next_ = 0x80000;  // apart from the machine's own handle values
    std::set<Handle> open_;
};

}  // namespace platform::sim
