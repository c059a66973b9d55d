// Owning wrappers for handles the device code holds: each gives its handle back through the
// port that handed it out, on every path.
#pragma once

#include <utility>

#include "platform/audio_endpoints.h"
#include "platform/hid.h"
#include "platform/services.h"
#include "platform/types.h"

namespace panel::device {

// A handle of `Port`, given back with `Port::*GiveBack` on reset or destruction.
template <typename Port, auto GiveBack>
class PortHandle {
  public:
    PortHandle() = default;
    PortHandle(Port& port, platform::Handle handle) : port_(&port), handle_(handle) {}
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
        if (handle_ != 0) (port_->*GiveBack)(std::exchange(handle_, 0));
    }
    platform::Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    Port* port_ = nullptr;
    platform::Handle handle_ = 0;
};

// An open HID interface (CloseHandle).
using HidHandle = PortHandle<platform::Hid, &platform::Hid::Close>;
// A COM object of the audio endpoint port (IUnknown::Release).
using AudioObject = PortHandle<platform::AudioEndpoints, &platform::AudioEndpoints::Release>;
// A service manager or service (CloseServiceHandle).
using ServiceHandle = PortHandle<platform::Services, &platform::Services::Close>;

}  // namespace panel::device
