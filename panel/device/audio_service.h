// Restart of the Windows audio service, which reads the endpoints' stored properties (such as
// the listen-to-this-device switch) only when it starts.
#pragma once

#include "panel/device/device_state.h"
#include "platform/platform.h"

namespace panel::device {

inline constexpr const wchar_t* kAudioServiceName = L"audiosrv";

// Results of RestartAudioService.
namespace restart {
inline constexpr int kDone = 0;
inline constexpr int kStopRefused = 1;
inline constexpr int kStopTimedOut = 2;
// Also when the service manager or the service does not open: nothing could be started.
inline constexpr int kStartFailed = 3;
}  // namespace restart

// Stops the audio service if it runs (waiting up to 1000 polls 100 ms apart for it to
// stop), then starts it.
int RestartAudioService(platform::Services& services, platform::System& system);

// The listen-to-this-device switch: the listen value on the device's capture endpoints, a
// restart of the audio service so it takes effect, and a 300 ms pause. Gives the restart's
// result.
int ApplyListenToDevice(const platform::Platform& api, const DeviceState& state, bool on);

}  // namespace panel::device
