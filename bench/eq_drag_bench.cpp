// One full drag of an EQ knob, top to bottom of its travel, one step per pixel, against the
// virtual chip, once with every feature write searching for the chip's HID interface and once
// through the cache that remembers it: per step the HID reports, and beside them the
// interface enumerations, opens, attribute and capability queries; the bus time the reports
// and enumerations would take at 1 ms each, and the host CPU time per step.
//
// Usage: eq_drag_bench [travel=128] [repetitions=20]
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "panel/device/config_image.h"
#include "panel/device/device_state.h"
#include "panel/device/feature_writes.h"
#include "panel/device/hid_cache.h"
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
    (void)panel::device::WriteEqBypass(hid, state, eqEnable);
    (void)panel::device::WriteBand(hid, state, band, 1, eqEnable);
    (void)panel::device::PackEqRecord(state.Image, panel::device::PresetSlot(1), state.CurrentEq);
}

// The HID port with every call counted.
class CountingHid final : public platform::Hid {
  public:
    explicit CountingHid(platform::Hid& port) : port_(port) {}
    struct Counts {
        unsigned enumerations = 0, opens = 0, attributes = 0, caps = 0, reports = 0;
    };
    Counts counts;

    std::vector<std::wstring> InterfacePaths() override {
        ++counts.enumerations;
        return port_.InterfacePaths();
    }
    platform::Handle Open(const std::wstring& path) override {
        ++counts.opens;
        return port_.Open(path);
    }
    bool GetAttributes(platform::Handle device, platform::HidAttributes& attributes) override {
        ++counts.attributes;
        return port_.GetAttributes(device, attributes);
    }
    bool GetCaps(platform::Handle device, platform::HidCaps& caps) override {
        ++counts.caps;
        return port_.GetCaps(device, caps);
    }
    bool SetOutputReport(platform::Handle device, const std::uint8_t* data,
                         std::uint32_t length) override {
        ++counts.reports;
        return port_.SetOutputReport(device, data, length);
    }
    bool GetInputReport(platform::Handle device, std::uint8_t* data,
                        std::uint32_t length) override {
        ++counts.reports;
        return port_.GetInputReport(device, data, length);
    }
    bool Close(platform::Handle device) override { return port_.Close(device); }

  private:
    platform::Hid& port_;
};

struct Figures {
    int steps = 0;
    CountingHid::Counts first;  // the drag's first step
    double reportsPerStep = 0;  // the others, each
    double enumerationsPerStep = 0;
    double opensPerStep = 0;
    double attributesPerStep = 0;
    double capsPerStep = 0;
    double busMsPerStep = 0;
    double cpuUsPerStep = 0;
};

Figures Drag(int band, int travel, int repetitions, bool remember) {
    platform::sim::VirtualDeviceConfig config;
    config.plugged = true;
    platform::sim::VirtualDevice device(config);
    DeviceState state;
    state.VendorId = config.chip.vendorId;
    state.ProductId = config.chip.productId;
    state.SyncOn = 1;
    panel::device::ResetConfigImage(state.Image, state.CurrentEq);
    CountingHid counting(device.hid());
    panel::device::HidCache cache(counting);
    platform::Hid& hid = remember ? static_cast<platform::Hid&>(cache) : counting;

    Figures f;
    f.steps = travel + 1;
    DragStep(hid, state, band, 0, travel, 1);
    f.first = counting.counts;
    counting.counts = {};
    for (int offset = 1; offset <= travel; ++offset)
        DragStep(hid, state, band, offset, travel, 1);
    const CountingHid::Counts& c = counting.counts;
    const double others = f.steps - 1;
    f.reportsPerStep = c.reports / others;
    f.enumerationsPerStep = c.enumerations / others;
    f.opensPerStep = c.opens / others;
    f.attributesPerStep = c.attributes / others;
    f.capsPerStep = c.caps / others;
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
    std::printf("Each step after the first (the first step's counts in brackets):\n");
    std::printf("%-11s %4s %14s %18s %11s %16s %11s %12s %12s %12s\n", "interface", "band",
                "reports/step", "enumerations/step", "opens/step", "attributes/step", "caps/step",
                "bus ms/step", "bus ms/drag", "CPU us/step");
    for (bool remember : {false, true}) {
        for (int band : {0, 4}) {
            Figures f = Drag(band, travel, repetitions, remember);
            std::printf(
                "%-11s %4d %8.1f [%2u] %12.1f [%2u] %5.1f [%2u] %10.1f [%2u] %5.1f [%2u] %12.1f "
                "%12.0f %12.2f\n",
                remember ? "remembered" : "searched", band, f.reportsPerStep, f.first.reports,
                f.enumerationsPerStep, f.first.enumerations, f.opensPerStep, f.first.opens,
                f.attributesPerStep, f.first.attributes, f.capsPerStep, f.first.caps,
                f.busMsPerStep, f.busMsPerStep * f.steps, f.cpuUsPerStep);
        }
    }
    return 0;
}
