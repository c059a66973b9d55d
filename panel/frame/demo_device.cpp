#include "panel/frame/demo_device.h"

#include <algorithm>
#include <chrono>

#include "platform/text.h"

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

const std::wstring& DemoDevice::EndpointPropertiesKey() {
    static const std::wstring key =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture\\"
        L"{5f9c3a61-0b7e-4c55-9d1e-7a01d47a0001}\\Properties";
    return key;
}

DemoDevice::DemoDevice() : device_(DemoConfig()) {
    device_.AttachTo(tree_);
    platform::sim::SimService audio;
    audio.state = platform::service_state::kRunning;
    services_.Install(L"audiosrv", audio);
    // The microphone's endpoint as Windows stores it, naming the device's USB IDs.
    const auto& chip = device_.chip().config();
    const std::wstring devicePath =
        L"{1}.\\\\?\\usb#vid_" + platform::text::Hex(chip.vendorId, 4, false) + L"&pid_" +
        platform::text::Hex(chip.productId, 4, false) +
        L"&mi_00#8&2c4f1a0e&0&0000#{2eef81be-33fa-4800-9670-1cd474972c3f}";
    const auto root = platform::RegRoot::LocalMachine;
    const auto view = platform::RegView::Force64;
    (void)registry_.CreateKey(root, EndpointPropertiesKey(), view);
    (void)registry_.SetValue(root, EndpointPropertiesKey(), view,
                             L"{233164c8-1b2c-4c7d-bc68-b671687a2567},1",
                             platform::RegValue::String(devicePath));
}

DemoDevice::~DemoDevice() {
    {
        std::lock_guard lock(recorderMutex_);
        recorderStop_ = true;
    }
    recorderWake_.notify_all();
    if (recorder_.joinable()) recorder_.join();
}

void DemoDevice::ConnectMessages(const platform::PostMessageFn& post) {
    device_.ConnectMessages(post);
}

void DemoDevice::StartRecording() {
    if (recorder_.joinable()) return;
    recorder_ = std::thread([this] {
        std::unique_lock lock(recorderMutex_);
        while (!recorderWake_.wait_for(lock, std::chrono::milliseconds(50),
                                       [this] { return recorderStop_; }))
            device_.waveIn().Record();
    });
}

platform::Platform DemoDevice::Ports(const platform::Platform& system) {
    return platform::Platform{
        system.files,     system.profile,  registry_,       system.environment, system.crypto,
        system.system,    deviceList_,     system.shell,    system.resources,   device_.hid(),
        device_.driver(), device_.audio(), device_.mixer(), device_.waveIn(),   services_};
}

bool WantsDemo(const std::vector<std::wstring>& arguments) {
    return std::find(arguments.begin(), arguments.end(), L"-demo") != arguments.end();
}

}  // namespace panel::frame
