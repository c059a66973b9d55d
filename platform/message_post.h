// Posting a message to a window from any thread, as PostMessageW does. The program hands one
// to whatever delivers window messages on its own: the simulated device in demo mode and in
// tests (device changes, filled capture buffers), and later the installer's worker thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"

namespace platform {

// True when the message was queued for the window.
using PostMessageFn = std::function<bool(Handle window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam)>;

}  // namespace platform
