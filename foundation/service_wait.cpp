/*
 * Queries the service's state each round and sleeps between rounds; a failed query counts as a
 * round, and true comes back at the first match.
 */
#include "foundation/service_wait.h"

namespace foundation {

bool WaitForServiceState(platform::Services& services, platform::System& system,
                         platform::Handle service, std::uint32_t state) {
    for (int round = 0; round < kServiceWaitRounds; ++round) {
        std::uint32_t current = 0;
        if (services.QueryState(service, current) && current == state) return true;
        system.Sleep(kServiceWaitRoundMs);
    }
    return false;
}

}  // namespace foundation
