// The set of ports one program runs on. main() builds it from platform/win32, tests from
// platform/sim; everything above the platform layer receives it and calls nothing else.
#pragma once

#include "platform/audio_endpoints.h"
#include "platform/control_device.h"
#include "platform/crypto.h"
#include "platform/device_list.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/hid.h"
#include "platform/mixer.h"
#include "platform/profile_strings.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/wave_in.h"

namespace platform {

struct Platform {
    Files& files;
    ProfileStrings& profile;
    Registry& registry;
    Environment& environment;
    Crypto& crypto;
    System& system;
    DeviceList& deviceList;
    Shell& shell;
    Resources& resources;
    Hid& hid;
    ControlDevices& controlDevices;
    AudioEndpoints& audioEndpoints;
    Mixer& mixer;
    WaveIn& waveIn;
    Services& services;
};

}  // namespace platform
