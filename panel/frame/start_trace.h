// Where start-up time goes: one debug line per finished step of the panel's start, with the
// milliseconds since the process was created, "##### StartUp Appearance = 212 ms\n". Read by
// a debugger or by the start-up benchmark.
#pragma once

#include <cstdint>

namespace platform {
class System;
}

namespace panel::frame {

class StartTrace {
  public:
    // createdTick: the system tick count (TickCount) when the process was created; 0 when
    // unknown, and then the time counts from this object's creation.
    StartTrace(platform::System& system, std::uint32_t createdTick);
    // "##### StartUp STEP = N ms\n".
    void Done(const wchar_t* step) const;

  private:
    platform::System& system_;
    std::uint32_t createdTick_;
};

}  // namespace panel::frame
