/*
 * Turns the environment's WOW64 lookups into booleans, and gives RedirectionOff, which switches
 * file-system redirection off on request and keeps the old state for Restore.
 */
#include "foundation/system_helpers.h"

namespace foundation {

bool IsWow64(platform::Environment& env) {
    bool wow64 = false;
    return env.IsWow64Process(wow64) == platform::Lookup::Done && wow64;
}

bool DisableFsRedirection(platform::Environment& env, std::uintptr_t& oldState) {
    return env.DisableFsRedirection(oldState) == platform::Lookup::Done;
}

bool RevertFsRedirection(platform::Environment& env, std::uintptr_t oldState) {
    return env.RevertFsRedirection(oldState) == platform::Lookup::Done;
}

RedirectionOff::RedirectionOff(platform::Environment& env, bool switchOff) : env_(env) {
    if (switchOff) switched_ = DisableFsRedirection(env_, oldState_);
}

void RedirectionOff::Restore() {
    // Clearing switched_ before reverting makes any later Restore do nothing.
    if (!switched_) return;
    switched_ = false;
    (void)RevertFsRedirection(env_, oldState_);
}

}  // namespace foundation
