// Handle values for the virtual device's objects, counted like the machine's own (tests prove
// that every path gives back what it opened), from a range apart from the machine's handles.
#pragma once

#include "platform/sim/sim_handles.h"

namespace platform::sim {

class DeviceHandleCount : public SimHandles {
  public:
    DeviceHandleCount() : SimHandles(0x80000) {}
};

}  // namespace platform::sim
