#include "panel/frame/demo_device.h"

#include <algorithm>

namespace panel::frame {
namespace {

platform::sim::VirtualDeviceConfig DemoConfig() {
    platform::sim::VirtualDeviceConfig config;
    config.plugged = true;
    config.driverInstalled = true;
    config.microphone = true;
    return config;
}

}  // namespace

DemoDevice::DemoDevice() : device_(DemoConfig()) {
    device_.AttachTo(tree_);
}

platform::Platform DemoDevice::Ports(const platform::Platform& system) {
    return platform::Platform{
        system.files,     system.profile,  system.registry, system.environment, system.crypto,
        system.system,    deviceList_,     system.shell,    system.resources,   device_.hid(),
        device_.driver(), device_.audio(), device_.mixer(), device_.waveIn(),   system.services};
}

bool WantsDemo(const std::vector<std::wstring>& arguments) {
    return std::find(arguments.begin(), arguments.end(), L"-demo") != arguments.end();
}

}  // namespace panel::frame
