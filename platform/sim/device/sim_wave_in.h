// Wave input from the default recording device (the first present microphone). Buffers are
// filled with the virtual capture's samples when a test or the demo calls Record(); every
// buffer that comes back (filled, or returned by a reset) is posted as an MM_WIM_DATA
// message, posted to the window at once when a post function is connected (demo mode) and
// otherwise kept for TakeMessages(). Safe to call from any thread: in demo mode a recorder
// thread fills the buffers, as the driver does. Like Windows, it hands out a header value or a
// wave-input handle again once the old one is gone (the most recently freed first), so a
// late message of a closed capture can name a header or handle that is in use again.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/message_outbox.h"
#include "platform/sim/device/virtual_capture.h"
#include "platform/wave_in.h"

namespace platform::sim {

struct WaveMessage {
    Handle window;
    Handle waveIn;
    std::uintptr_t header;  // the lParam of MM_WIM_DATA
};

class SimWaveIn final : public WaveIn {
  public:
    SimWaveIn(VirtualCapture& capture, DeviceHandleCount& handles)
        : capture_(capture), handles_(handles) {}

    MmResult Open(const WaveFormat& format, Handle window, Handle& waveIn) override;
    MmResult PrepareHeader(Handle waveIn, std::uint8_t* data, std::uint32_t length,
                           std::uintptr_t& header) override;
    MmResult UnprepareHeader(Handle waveIn, std::uintptr_t header) override;
    MmResult AddBuffer(Handle waveIn, std::uintptr_t header) override;
    MmResult Start(Handle waveIn) override;
    MmResult Stop(Handle waveIn) override;
    MmResult Reset(Handle waveIn) override;
    MmResult Close(Handle waveIn) override;

    // Fills the next queued buffer of every started capture; returns how many were filled.
    int Record();
    // From now on MM_WIM_DATA is posted through `post`.
    void Connect(PostMessageFn post) { outbox_.Connect(std::move(post)); }
    // The messages kept while nothing was connected.
    std::vector<WaveMessage> TakeMessages();
    std::size_t openCaptures() const;

  private:
    struct Header {
        Handle waveIn;
        std::uint8_t* data;
        std::uint32_t length;
        bool queued = false;
    };
    struct Device {
        Handle window = 0;
        bool started = false;
        std::deque<std::uintptr_t> queue;
    };
    void Done(Handle waveIn, Device& device, std::uintptr_t header);
    // A handle value: the most recently freed one of `freed`, else a new one.
    Handle Take(std::vector<Handle>& freed);
    void Give(std::vector<Handle>& freed, Handle value);

    VirtualCapture& capture_;
    DeviceHandleCount& handles_;
    std::map<Handle, Device> devices_;
    std::map<std::uintptr_t, Header> headers_;
    mutable std::mutex mutex_;
    MessageOutbox outbox_;
    std::vector<Handle> freedCaptures_;
    std::vector<Handle> freedHeaders_;
};

}  // namespace platform::sim
