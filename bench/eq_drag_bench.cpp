// One full drag of an EQ knob, top to bottom of its travel, one step per pixel, against the
// virtual chip: HID reports and interface enumerations per step, the bus time they would
// take at 1 ms each, and the host CPU time per step.
//
// Usage: eq_drag_bench [travel=128] [repetitions=20]
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "panel/device/config_image.h"
#include "panel/device/device_state.h"
#include "panel/device/feature_writes.h"
#include "platform/sim/device/virtual_device.h"

namespace {

using panel::device::DeviceState;

constexpr double kMsPerReport = 1.0;
constexpr double kMsPerEnumeration = 1.0;

// The knob mapping of the settings model: offset from the top of the travel to a band code
// (top 4095, middle 1024, bottom 0).
std::uint16_t BandCode(int offset, int travel) {
    int v = offset * 2048 / travel;
    std::uint16_t code = static_cast<std::uint16_t>(2048 - v);
    if (code > 1024) code = static_cast<std::uint16_t>((code - 1024) * 3 + 1023);
    return code;
}

// One mouse-move step of the drag as the settings model makes it with the device active:
// the new code into the current record, the EQ-enable write, the band write, and the record
// packed back into the current preset.
void DragStep(platform::Hid& hid, DeviceState& state, int band, int offset, int travel,
              int eqEnable) {
    state.CurrentEq.band[band] = BandCode(offset, travel);
    panel::device::WriteEqBypass(hid, state, eqEnable);
    panel::device::WriteBand(hid, state, band, 1, eqEnable);
    (void)panel::device::PackEqRecord(state.Image, panel::device::PresetSlot(1), state.CurrentEq);
}

struct Figures {
    int steps = 0;
    double reportsPerStep = 0;
    double enumerationsPerStep = 0;
    double busMsPerStep = 0;
    double cpuUsPerStep = 0;
};

Figures Drag(int band, int travel, int repetitions) {
    platform::sim::VirtualDeviceConfig config;
    config.plugged = true;
    platform::sim::VirtualDevice device(config);
    DeviceState state;
    state.VendorId = config.chip.vendorId;
    state.ProductId = config.chip.productId;
    state.SyncOn = 1;
    panel::device::ResetConfigImage(state.Image, state.CurrentEq);
    platform::Hid& hid = device.hid();

    unsigned reports0 = device.hid().reports();
    unsigned enumerations0 = device.hid().enumerations();
    for (int offset = 0; offset <= travel; ++offset)
        DragStep(hid, state, band, offset, travel, 1);
    Figures f;
    f.steps = travel + 1;
    f.reportsPerStep = double(device.hid().reports() - reports0) / f.steps;
    f.enumerationsPerStep = double(device.hid().enumerations() - enumerations0) / f.steps;
    f.busMsPerStep = f.reportsPerStep * kMsPerReport + f.enumerationsPerStep * kMsPerEnumeration;

    std::clock_t start = std::clock();
    for (int r = 0; r < repetitions; ++r) {
        device.chip().ClearLog();
        for (int offset = 0; offset <= travel; ++offset)
            DragStep(hid, state, band, offset, travel, 1);
    }
    double cpuSeconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    f.cpuUsPerStep = cpuSeconds * 1e6 / (double(repetitions) * f.steps);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int travel = argc > 1 ? std::atoi(argv[1]) : 128;
    int repetitions = argc > 2 ? std::atoi(argv[2]) : 20;
    if (travel <= 0 || repetitions <= 0) {
        std::fprintf(stderr, "usage: eq_drag_bench [travel>0] [repetitions>0]\n");
        return 2;
    }
    std::printf(
        "EQ knob drag, travel %d px (%d steps), cost model %.0f ms per report and per "
        "interface enumeration\n",
        travel, travel + 1, kMsPerReport);
    std::printf("%-8s %14s %18s %16s %16s %14s\n", "band", "reports/step", "enumerations/step",
                "bus ms/step", "bus ms/drag", "CPU us/step");
    for (int band : {0, 4}) {
        Figures f = Drag(band, travel, repetitions);
        std::printf("%-8d %14.1f %18.1f %16.1f %16.0f %14.2f\n", band, f.reportsPerStep,
                    f.enumerationsPerStep, f.busMsPerStep, f.busMsPerStep * f.steps,
                    f.cpuUsPerStep);
    }
    return 0;
}
