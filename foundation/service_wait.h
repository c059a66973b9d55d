// Waiting for a service to reach a state, as the installer and the uninstaller wait after
// their stop and start requests.
#pragma once

#include <cstdint>

#include "platform/services.h"
#include "platform/system.h"

namespace foundation {

inline constexpr int kServiceWaitRounds = 30;
inline constexpr std::uint32_t kServiceWaitRoundMs = 300;

// Up to 30 status queries 300 ms apart until `service` is in `state` (a platform::service_state);
// false when it never was.
bool WaitForServiceState(platform::Services& services, platform::System& system,
                         platform::Handle service, std::uint32_t state);

}  // namespace foundation
