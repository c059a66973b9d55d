#include "platform/sim/device/message_outbox.h"

namespace platform::sim {

void MessageOutbox::Connect(PostMessageFn post) {
    std::lock_guard lock(mutex_);
    post_ = std::move(post);
}

void MessageOutbox::Send(const WindowMessage& message) {
    PostMessageFn post;
    {
        std::lock_guard lock(mutex_);
        if (!post_) {
            kept_.push_back(message);
            return;
        }
        post = post_;
    }
    // Posted outside the lock: the receiver may send further messages from its handler.
    (void)post(message.window, message.message, message.wParam, message.lParam);
}

std::vector<WindowMessage> MessageOutbox::TakeMessages() {
    std::lock_guard lock(mutex_);
    std::vector<WindowMessage> taken;
    taken.swap(kept_);
    return taken;
}

}  // namespace platform::sim
