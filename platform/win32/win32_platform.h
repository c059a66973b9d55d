// The ports on the real Windows API, owned together; platform() hands them out. The device ports
// (HID, control devices, endpoints, mixer, wave-in) are chosen per program: the real ones where it
// talks to the chip, the absent ones where it never does, so that it neither links nor loads the
// device APIs.
#pragma once

#include "platform/absent_devices.h"
#include "platform/platform.h"
#include "platform/win32/win32_audio_endpoints.h"
#include "platform/win32/win32_control_devices.h"
#include "platform/win32/win32_crypto.h"
#include "platform/win32/win32_device_list.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_hid.h"
#include "platform/win32/win32_mixer.h"
#include "platform/win32/win32_profile_strings.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_wave_in.h"

namespace platform::win32 {

// Every device port on the real API: the panel.
struct Win32Devices {
    Win32Hid hid;
    Win32ControlDevices controlDevices;
    Win32AudioEndpoints audioEndpoints;
    Win32Mixer mixer;
    Win32WaveIn waveIn;
};

// No device at all: the service and the uninstaller.
struct NoDevices {
    AbsentHid hid;
    AbsentControlDevices controlDevices;
    AbsentAudioEndpoints audioEndpoints;
    AbsentMixer mixer;
    AbsentWaveIn waveIn;
};

// Only the driver's control device, which tells whether the driver runs: the installer.
struct ControlDeviceOnly {
    AbsentHid hid;
    Win32ControlDevices controlDevices;
    AbsentAudioEndpoints audioEndpoints;
    AbsentMixer mixer;
    AbsentWaveIn waveIn;
};

template <class Devices>
class Win32Ports {
  public:
    Platform platform() {
        return Platform{files_,
                        profile_,
                        registry_,
                        environment_,
                        crypto_,
                        system_,
                        deviceList_,
                        shell_,
                        resources_,
                        devices_.hid,
                        devices_.controlDevices,
                        devices_.audioEndpoints,
                        devices_.mixer,
                        devices_.waveIn,
                        services_};
    }

  private:
    Win32Files files_;
    Win32ProfileStrings profile_;
    Win32Registry registry_;
    Win32Environment environment_;
    Win32Crypto crypto_;
    Win32System system_;
    Win32DeviceList deviceList_;
    Win32Shell shell_;
    Win32Resources resources_;
    Devices devices_;
    Win32Services services_;
};

using Win32Platform = Win32Ports<Win32Devices>;

}  // namespace platform::win32
