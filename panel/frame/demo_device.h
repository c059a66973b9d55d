// Demo mode: the simulated USB audio device (chip present, extension driver installed,
// capture endpoint) behind the device ports and in the device list, with the real system
// ports, so the panel runs fully without hardware.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/sim/device/virtual_device.h"

namespace panel::frame {

class DemoDevice {
  public:
    DemoDevice();
    // The system's own ports with this device's device list, HID, control devices, audio
    // endpoint, mixer and wave input.
    platform::Platform Ports(const platform::Platform& system);
    platform::sim::VirtualDevice& Device() { return device_; }

  private:
    platform::sim::VirtualDevice device_;
    platform::sim::SimDeviceTree tree_;
    platform::sim::SimDeviceList deviceList_{tree_, device_.handles()};
};

// True when the arguments ask for demo mode ("-demo").
bool WantsDemo(const std::vector<std::wstring>& arguments);

}  // namespace panel::frame
