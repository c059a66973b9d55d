// The ports on the real Windows API, owned together; platform() hands them out.
#pragma once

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

class Win32Platform {
  public:
    Platform platform() {
        return Platform{files_,          profile_,        registry_, environment_, crypto_,
                        system_,         deviceList_,     shell_,    resources_,   hid_,
                        controlDevices_, audioEndpoints_, mixer_,    waveIn_,      services_};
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
    Win32Hid hid_;
    Win32ControlDevices controlDevices_;
    Win32AudioEndpoints audioEndpoints_;
    Win32Mixer mixer_;
    Win32WaveIn waveIn_;
    Win32Services services_;
};

}  // namespace platform::win32
