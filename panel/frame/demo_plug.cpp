/*
 * Maps the virtual device's plug and driver state to DemoPlug and back. Any change first unplugs a
 * plugged device, then sets the driver and plugs it in again.
 */
#include "panel/frame/demo_plug.h"

namespace panel::frame {

DemoPlug CurrentDemoPlug(platform::sim::VirtualDevice& device) {
    if (!device.plugged()) return DemoPlug::Unplugged;
    return device.driver().installed() ? DemoPlug::Plugged : DemoPlug::PluggedWithoutDriver;
}

void SetDemoPlug(platform::sim::VirtualDevice& device, DemoPlug wanted) {
    if (CurrentDemoPlug(device) == wanted) return;
    if (device.plugged()) device.Unplug();
    if (wanted == DemoPlug::Unplugged) return;
    device.driver().SetInstalled(wanted == DemoPlug::Plugged);
    device.Plug();
}

}  // namespace panel::frame
