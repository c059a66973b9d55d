// Owning wrappers for the handles the device state keeps: they give the handle back through
// the port that handed it out, on every path.
#pragma once

#include <utility>

#include "platform/audio_endpoints.h"
#include "platform/hid.h"

namespace panel::device {

// An open HID interface (CloseHandle on reset or destruction).
class HidHandle {
  public:
    HidHandle() = default;
    HidHandle(platform::Hid& hid, platform::Handle handle) : hid_(&hid), handle_(handle) {}
    HidHandle(HidHandle&& other) noexcept
        : hid_(other.hid_), handle_(std::exchange(other.handle_, 0)) {}
    HidHandle& operator=(HidHandle&& other) noexcept {
        if (this != &other) {
            reset();
            hid_ = other.hid_;
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    HidHandle(const HidHandle&) = delete;
    HidHandle& operator=(const HidHandle&) = delete;
    ~HidHandle() { reset(); }

    void reset() {
        if (handle_ != 0) hid_->Close(std::exchange(handle_, 0));
    }
    platform::Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    platform::Hid* hid_ = nullptr;
    platform::Handle handle_ = 0;
};

// A COM object of the audio endpoint port (IUnknown::Release on reset or destruction).
class AudioObject {
  public:
    AudioObject() = default;
    AudioObject(platform::AudioEndpoints& audio, platform::Handle handle)
        : audio_(&audio), handle_(handle) {}
    AudioObject(AudioObject&& other) noexcept
        : audio_(other.audio_), handle_(std::exchange(other.handle_, 0)) {}
    AudioObject& operator=(AudioObject&& other) noexcept {
        if (this != &other) {
            reset();
            audio_ = other.audio_;
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    AudioObject(const AudioObject&) = delete;
    AudioObject& operator=(const AudioObject&) = delete;
    ~AudioObject() { reset(); }

    void reset() {
        if (handle_ != 0) audio_->Release(std::exchange(handle_, 0));
    }
    platform::Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    platform::AudioEndpoints* audio_ = nullptr;
    platform::Handle handle_ = 0;
};

}  // namespace panel::device
