// The companion service "Soundwarden". Started with "/Service" it registers itself with the
// service control manager (own process, its own path quoted, started automatically at boot)
// and ends. Run by the manager it attaches the extension driver "Xfilt" to the present devices
// that the published USB device-ID group accepts, and does it again for every device arrival
// and every control code 128, until it is asked to stop. Started with "/Restart" it restarts the
// matching devices for a 32-bit caller on 64-bit Windows, whom Windows refuses the restart.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/device_restart_handover.h"
#include "foundation/install_names.h"
#include "platform/platform.h"
#include "platform/service_host.h"

namespace companions::soundwarden {

using foundation::kServiceName;
inline constexpr const wchar_t* kRegisterArgument = L"/Service";
inline constexpr std::uint32_t kRescanCode = 128;
using foundation::kDriverName;
using foundation::kReferenceId;
using foundation::kRestartArgument;

namespace register_result {
inline constexpr int kRegistered = 0;
inline constexpr int kNoManager = 1;       // the manager did not open (no administrator rights)
inline constexpr int kCreateFailed = 2;    // the service could not be created
inline constexpr int kReconfigFailed = 3;  // an existing registration could not be updated
}  // namespace register_result

// "/Service": creates the service, or updates an existing registration to the same settings.
int RegisterService(platform::Platform& api);

// "/Restart": disables and enables every present device that the published group matches,
// leaving the lower filters as they are. One of foundation::restart_exit, also traced.
std::uint32_t RestartDevices(platform::Platform& api);

// One attach pass over the present devices; the number of devices whose filters were written.
int AttachFilter(platform::Platform& api);

// The service's main: reports running, attaches, serves requests until a stop.
void RunService(platform::Platform& api, platform::ServiceControl& control);

// The program: "/Service" (any case) registers, "/Restart" restarts the devices; otherwise the
// process serves as the service. Its exit code: the registration or restart result, or 1 when
// the manager did not start the process.
int RunSoundwarden(platform::Platform& api, platform::ServiceHost& host);

}  // namespace companions::soundwarden
