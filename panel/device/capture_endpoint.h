// The device's capture endpoint held together with the COM initialisation it was found in
// (platform::AudioComScope): the endpoint is always released before COM is uninitialised,
// whoever keeps it and for however long.
#pragma once

#include <utility>

#include "panel/device/device_handles.h"
#include "platform/audio_endpoints.h"

namespace panel::device {

using platform::AudioComScope;

// An IMMDevice with its own COM initialisation; members are destroyed in reverse order, so
// the object goes before the scope.
class CaptureEndpoint {
  public:
    CaptureEndpoint() = default;
    CaptureEndpoint(AudioComScope com, AudioObject object)
        : com_(std::move(com)), object_(std::move(object)) {}
    CaptureEndpoint(CaptureEndpoint&&) noexcept = default;
    CaptureEndpoint& operator=(CaptureEndpoint&& other) noexcept {
        if (this != &other) {
            reset();  // the held object goes before its COM initialisation
            com_ = std::move(other.com_);
            object_ = std::move(other.object_);
        }
        return *this;
    }
    ~CaptureEndpoint() { reset(); }

    platform::Handle get() const { return object_.get(); }
    explicit operator bool() const { return static_cast<bool>(object_); }
    void reset() {
        object_.reset();
        com_.reset();
    }

  private:
    AudioComScope com_;
    AudioObject object_;
};

}  // namespace panel::device
