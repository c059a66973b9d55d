// Demo mode: the simulated USB audio device (chip present, extension driver installed,
// capture endpoint) behind the device ports and in the device list, so the panel runs fully
// without hardware. The audio service and the capture endpoints' stored properties are
// simulated as well: a demo never restarts the real audio service or writes the real
// endpoints' registry values.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_post.h"
#include "platform/platform.h"
#include "platform/sim/device/virtual_device.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_registry.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_system.h"
#include "platform/sim/sim_wow64.h"

namespace panel::frame {

class DemoDevice {
  public:
    DemoDevice();
    ~DemoDevice();
    DemoDevice(const DemoDevice&) = delete;
    DemoDevice& operator=(const DemoDevice&) = delete;

    // The device's window messages (device changes, filled capture buffers) go through `post`
    // from now on, as the system would deliver them.
    void ConnectMessages(const platform::PostMessageFn& post);
    // A recorder thread fills the started captures' next buffers every 50 ms, as the driver
    // does; while no capture runs it sleeps (the idle panel never wakes). It ends with the
    // device.
    void StartRecording();
    // The system's own ports for files, profiles, environment, crypto, system, shell and
    // resources; this device's device list, HID, control devices, audio endpoint, mixer and
    // wave input; the simulated audio service and registry. The panel's only registry use
    // is the capture endpoints' listen values. From now on each register write the chip takes
    // goes to the system's debug output as "demo chip: AAAA=VV" (hexadecimal): nothing keeps
    // it, and a debugger or a test sees what the panel sends.
    platform::Platform Ports(const platform::Platform& system);

    platform::sim::VirtualDevice& Device() { return device_; }
    platform::sim::SimServices& Services() { return services_; }
    platform::sim::SimRegistry& Registry() { return registry_; }
    // The key of the demo microphone's stored endpoint properties.
    static const std::wstring& EndpointPropertiesKey();

  private:
    class RecorderWaveIn;
    // Whether a capture runs (read by the recorder under recorderMutex_).
    void SetCapturing(platform::Handle waveIn, bool started);

    platform::sim::VirtualDevice device_;
    platform::sim::SimDeviceTree tree_;
    platform::sim::SimDeviceList deviceList_{tree_, device_.handles()};
    // The Windows audio side: its own handles and clock, apart from the real machine's.
    platform::sim::SimHandles handles_{0x100000};
    platform::sim::SimSystem clock_{handles_};
    platform::sim::SimWow64 wow64_{true, true};
    platform::sim::SimRegistry registry_{wow64_};
    platform::sim::SimServices services_{handles_, clock_};

    std::mutex recorderMutex_;
    std::condition_variable recorderWake_;
    bool recorderStop_ = false;
    std::set<platform::Handle> capturing_;
    std::thread recorder_;
    std::unique_ptr<RecorderWaveIn> waveIn_;  // the device's wave input, seen by the recorder
};

// True when the arguments ask for demo mode ("-demo").
bool WantsDemo(const std::vector<std::wstring>& arguments);

}  // namespace panel::frame
