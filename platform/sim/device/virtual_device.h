// The virtual USB audio device of the simulated machine, and of demo mode on Windows: the
// chip behind its HID interface, the extension driver's control devices, the capture
// endpoint, and the machine's other HID devices (mouse, keyboard). Plugging it in and out
// makes all of them appear and disappear together.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/guid.h"
#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/sim_audio_endpoints.h"
#include "platform/sim/device/sim_device_list.h"
#include "platform/sim/device/sim_hid.h"
#include "platform/sim/device/sim_mixer.h"
#include "platform/sim/device/sim_wave_in.h"
#include "platform/sim/device/virtual_capture.h"
#include "platform/sim/device/virtual_chip.h"
#include "platform/sim/device/virtual_ext_driver.h"

namespace platform::sim {

struct VirtualDeviceConfig {
    VirtualChipConfig chip;
    bool plugged = false;
    bool driverInstalled = true;
    bool microphone = true;  // the device's capture endpoint exists
    bool systemHid = true;   // a mouse and a keyboard enumerate before the device
};

class VirtualDevice {
  public:
    explicit VirtualDevice(VirtualDeviceConfig config = {});
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    VirtualChip& chip() { return chips_.front(); }
    // A further chip interface, enumerated after the existing ones; present while plugged.
    VirtualChip& AddChip(VirtualChipConfig config);

    SimHid& hid() { return hid_; }
    VirtualExtDriver& driver() { return driver_; }
    VirtualCapture& capture() { return capture_; }
    SimAudioEndpoints& audio() { return audio_; }
    SimMixer& mixer() { return mixer_; }
    SimWaveIn& waveIn() { return waveIn_; }
    DeviceHandleCount& handles() { return handles_; }

    void Plug();
    void Unplug();
    bool plugged() const { return plugged_; }

    // The HID interface path of the first chip.
    std::wstring HidPath() const;
    // The device nodes that are present while it is plugged in.
    std::vector<SimDeviceNode> Nodes() const;
    // Keeps the device's nodes in `tree` from now on: there while plugged, gone while not.
    void AttachTo(SimDeviceTree& tree);

    std::size_t OpenHandles() const { return handles_.OpenCount(); }

  private:
    void SetPresent(bool present);
    void SyncTree();

    VirtualDeviceConfig config_;
    DeviceHandleCount handles_;
    std::deque<VirtualChip> chips_;
    std::vector<std::size_t> chipInterfaces_;  // index into hid_.interfaces() per chip
    SimHid hid_{handles_};
    VirtualExtDriver driver_{handles_};
    VirtualCapture capture_;
    SimAudioEndpoints audio_{capture_, handles_};
    SimMixer mixer_{capture_, handles_};
    SimWaveIn waveIn_{capture_, handles_};
    bool plugged_ = false;
    SimDeviceTree* tree_ = nullptr;
    std::vector<std::uint32_t> treeNodes_;  // device instances of the nodes in tree_
};

}  // namespace platform::sim
