// COM initialisation as an owned resource, and the device's capture endpoint held together
// with the COM initialisation it was found in: the endpoint is always released before COM
// is uninitialised, whoever keeps it and for however long.
#pragma once

#include <utility>

#include "panel/device/device_handles.h"
#include "platform/audio_endpoints.h"

namespace panel::device {

// CoInitialize for as long as the object lives (CoUninitialize only after a successful one).
class ComScope {
  public:
    ComScope() = default;
    explicit ComScope(platform::AudioEndpoints& audio)
        : audio_(platform::hr::Succeeded(audio.ComInitialize()) ? &audio : nullptr) {}
    ComScope(ComScope&& other) noexcept : audio_(std::exchange(other.audio_, nullptr)) {}
    ComScope& operator=(ComScope&& other) noexcept {
        if (this != &other) {
            reset();
            audio_ = std::exchange(other.audio_, nullptr);
        }
        return *this;
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() { reset(); }

    void reset() {
        if (audio_ != nullptr) std::exchange(audio_, nullptr)->ComUninitialize();
    }

  private:
    platform::AudioEndpoints* audio_ = nullptr;
};

// An IMMDevice with its own COM initialisation; members are destroyed in reverse order, so
// the object goes before the scope.
class CaptureEndpoint {
  public:
    CaptureEndpoint() = default;
    CaptureEndpoint(ComScope com, AudioObject object)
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
    ComScope com_;
    AudioObject object_;
};

}  // namespace panel::device
