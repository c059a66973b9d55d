// How the control panel was started.
#pragma once

#include <cstdint>

namespace platform::sim {
class VirtualDevice;
}

namespace panel::frame {

struct PanelOptions {
    // "-demo": the simulated device stands in for the hardware.
    bool demo = false;
    // In demo mode, the simulated device the tray's Demo menu plugs in and out.
    platform::sim::VirtualDevice* demoDevice = nullptr;
    // The HID interface found last is remembered between device writes; off, every write
    // searches the machine's HID interfaces again (the reference the cache is measured by).
    bool rememberHidInterface = true;
    // The system tick count when the process was created, for the start-up trace; 0 when
    // unknown.
    std::uint32_t createdTick = 0;
};

// Text that marks demo mode wherever the panel names itself (tray hint, About text, title).
inline constexpr const wchar_t* kDemoMark = L" (demo)";

}  // namespace panel::frame
