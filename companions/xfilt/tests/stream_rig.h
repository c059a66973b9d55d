// The class driver's side of the stream path, played by the tests: request blocks built as the
// class driver builds them (descriptor reads, interface selections, sampling-frequency
// requests, isochronous transfers with their data in a buffer or behind a stand-in MDL), sent
// down through a device's playback path and, where it asks, completed back up through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "companions/xfilt/stream/xst_device.h"
#include "companions/xfilt/stream/xst_urb.h"
#include "companions/xfilt/tests/sound_lab.h"

namespace stream_rig {

using Bytes = std::vector<std::uint8_t>;

enum class Form { kBuffer, kMdl };

// The sound settings that the device and the offline render both run with.
struct Sound {
    std::uint32_t virtualOn;
    std::uint32_t room;
};

inline constexpr Sound kSoundOff{0, 0};
inline constexpr Sound kSoundOn{1, 2};

// The stage of the default layout with every level at 1.
std::array<sound_lab::Speaker, 8> DefaultStage();

// `size` deterministic pseudo-random bytes.
Bytes RandomBytes(std::size_t size, std::uint32_t seed);

// What the core renders from `samples` (whole frames; a trailing part frame is left as it is)
// when it starts afresh in the format with `sound`.
Bytes OfflineRender(const Bytes& samples, const XsFormat& format, Sound sound);

// A request block in memory aligned for its pointers, of `size` bytes.
class Block {
  public:
    explicit Block(std::size_t size) : words_((size + 7) / 8 + 1) {}
    template <typename T>
    T* As() {
        return reinterpret_cast<T*>(words_.data());
    }

  private:
    std::vector<std::uint64_t> words_;
};

// The stand-in for a memory descriptor list.
struct FakeMdl {
    std::uint8_t* data;
    std::uint32_t bytes;
};

class Rig {
  public:
    Rig();

    XstDevice& device() { return *device_; }
    void SetSound(Sound sound);

    // A configuration descriptor read of these bytes, completed successfully; the answer of
    // the path on the way down.
    XstAfter ReadDescriptor(const Bytes& bytes, Form form = Form::kBuffer);
    // SELECT_INTERFACE of `number` / `alternate`, completed with these pipes (endpoint
    // address, pipe handle); `status` is the completion's status.
    XstAfter Select(int number, int alternate,
                    const std::vector<std::pair<int, std::uintptr_t>>& pipes, int status = 0);
    // SET_CUR of the sampling frequency as a class endpoint request (version 1).
    void SetEndpointRate(int endpoint, std::uint32_t rate, Form form = Form::kBuffer);
    // SET_CUR of the sampling frequency to a clock source as a class interface request (2.0).
    void SetClockRate(int clock, int interface, std::uint32_t rate);
    // The same request as a control transfer with its setup packet.
    void SetRateByControlTransfer(int requestType, int index, const Bytes& data);

    // An isochronous transfer to `pipe` with packets of these lengths (bytes, after a lead of
    // `firstOffset` bytes that are not sent) carrying `data`; returns the buffer after the
    // path processed it (lead included).
    struct Transfer {
        std::vector<std::uint32_t> packets;
        Form form = Form::kBuffer;
        bool in = false;
        std::uintptr_t pipe = 0x1000;
        std::uint32_t firstOffset = 0;
        bool chainedMdl = false;  // URB_FUNCTION_ISOCH_TRANSFER_USING_CHAINED_MDL
    };
    Bytes Send(const Transfer& transfer, const Bytes& data);
    // Sends the request block as it is.
    void SendRaw(XstUrbIsoch* urb) { XstDeviceUrbDown(device_.get(), urb, &memory_); }

    XstMemory* memory() { return &memory_; }

  private:
    static std::uint8_t* Map(void* context, void* mdl, std::uint32_t* bytes);

    XsControl control_{};
    std::unique_ptr<XstDevice> device_;
    XstMemory memory_{};
};

}  // namespace stream_rig
