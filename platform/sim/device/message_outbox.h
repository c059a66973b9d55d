// The window messages the virtual device sends: posted at once through the program's post
// function once one is connected (demo mode, tests with a window), kept for TakeMessages()
// until then. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/message_post.h"

namespace platform::sim {

struct WindowMessage {
    Handle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

class MessageOutbox {
  public:
    void Connect(PostMessageFn post);
    void Send(const WindowMessage& message);
    // The messages kept while nothing was connected, oldest first.
    std::vector<WindowMessage> TakeMessages();

  private:
    std::mutex mutex_;
    PostMessageFn post_;
    std::vector<WindowMessage> kept_;
};

}  // namespace platform::sim
