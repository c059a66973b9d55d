// Owner of a handle that a port hands out: given back through the same port on reset or
// destruction, so it is closed on every path.
#pragma once

#include <utility>

#include "platform/types.h"

namespace platform {

// A handle of `Port`, given back with `Port::*GiveBack` on reset or destruction.
template <typename Port, auto GiveBack>
class PortHandle {
  public:
    PortHandle() = default;
    PortHandle(Port& port, Handle handle) : port_(&port), handle_(handle) {}
    PortHandle(PortHandle&& other) noexcept
        : port_(other.port_), handle_(std::exchange(other.handle_, 0)) {}
    PortHandle& operator=(PortHandle&& other) noexcept {
        if (this != &other) {
            reset();
            port_ = other.port_;
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    PortHandle(const PortHandle&) = delete;
    PortHandle& operator=(const PortHandle&) = delete;
    ~PortHandle() { reset(); }

    void reset() {
        if (handle_ != 0) (void)(port_->*GiveBack)(std::exchange(handle_, 0));
    }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    Port* port_ = nullptr;
    Handle handle_ = 0;
};

// A begin/end pair of a port (COM set-up and tear-down): the end is called through the same
// port, once, when a scope whose begin succeeded ends.
template <typename Port, auto End>
class PortScope {
  public:
    PortScope() = default;
    PortScope(Port& port, bool begun) : port_(begun ? &port : nullptr) {}
    PortScope(PortScope&& other) noexcept : port_(std::exchange(other.port_, nullptr)) {}
    PortScope& operator=(PortScope&& other) noexcept {
        if (this != &other) {
            reset();
            port_ = std::exchange(other.port_, nullptr);
        }
        return *this;
    }
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;
    ~PortScope() { reset(); }

    void reset() {
        if (port_ != nullptr) (void)(std::exchange(port_, nullptr)->*End)();
    }
    explicit operator bool() const { return port_ != nullptr; }

  private:
    Port* port_ = nullptr;
};

}  // namespace platform
