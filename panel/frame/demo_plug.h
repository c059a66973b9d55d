// Demo mode's device states, in the order of the Demo menu's entries.
#pragma once

#include "platform/sim/device/virtual_device.h"

namespace panel::frame {

enum class DemoPlug { Unplugged, Plugged, PluggedWithoutDriver };

DemoPlug CurrentDemoPlug(platform::sim::VirtualDevice& device);
// Brings the device to `wanted`: a plugged device whose driver is to change is unplugged and
// plugged in again, as a user would do. Nothing happens when it is there already.
void SetDemoPlug(platform::sim::VirtualDevice& device, DemoPlug wanted);

}  // namespace panel::frame
