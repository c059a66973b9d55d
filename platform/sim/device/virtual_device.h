// The virtual USB audio device of the simulated machine, and of demo mode on Windows: the
// chip behind its HID interface, the extension driver's control devices, the capture
// endpoint, and the machine's other HID devices (mouse, keyboard). Plugging it in and out
// makes all of them appear and disappear together, and tells the windows registered for
// device-interface notifications with WM_DEVICECHANGE, as Windows does.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/guid.h"
#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/message_outbox.h"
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

    // Device-interface notifications for `window` (RegisterDeviceNotificationW with all
    // interface classes): each plug and unplug sends WM_DEVICECHANGE with DBT_DEVICEARRIVAL or
    // DBT_DEVICEREMOVECOMPLETE for the device's audio and HID interfaces; lParam points to a
    // DEV_BROADCAST_DEVICEINTERFACE_W record that lives as long as the device.
    void NotifyWindow(Handle window);
    // Posts the device's window messages (these and the wave input's) through `post`.
    void ConnectMessages(const PostMessageFn& post);
    // Device-change messages kept while nothing was connected.
    std::vector<WindowMessage> TakeMessages() { return outbox_.TakeMessages(); }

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
    void Announce(bool arrival);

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
    MessageOutbox outbox_;
    std::vector<Handle> notified_;
    std::deque<Bytes> broadcasts_;  // the records lParam of a sent message points to
};

}  // namespace platform::sim
