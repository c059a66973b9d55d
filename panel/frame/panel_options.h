// How the control panel was started.
#pragma once

namespace panel::frame {

struct PanelOptions {
    // "-demo": the simulated device stands in for the hardware.
    bool demo = false;
};

// Text that marks demo mode wherever the panel names itself (tray hint, About text, title).
inline constexpr const wchar_t* kDemoMark = L" (demo)";

}  // namespace panel::frame
