// Wave input port: recording through the wave mapper with window notification. The port owns
// the native wave headers; a header is named by the value that arrives as the lParam of
// MM_WIM_DATA, which callers compare but never dereference.
#pragma once

#include <cstdint>

#include "platform/mixer.h"
#include "platform/types.h"

namespace platform {

inline constexpr std::uint32_t kMmWimData = 0x03C0;

// WAVEFORMATEX without extra bytes.
struct WaveFormat {
    std::uint16_t formatTag = 1;  // WAVE_FORMAT_PCM
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSec = 8000;
    std::uint32_t avgBytesPerSec = 8000;
    std::uint16_t blockAlign = 1;
    std::uint16_t bitsPerSample = 8;
};

class WaveIn {
  public:
    virtual ~WaveIn() = default;

    // waveInOpen(&waveIn, WAVE_MAPPER, format, window, 0, CALLBACK_WINDOW).
    [[nodiscard]] virtual MmResult Open(const WaveFormat& format, Handle window,
                                        Handle& waveIn) = 0;
    // Fills a new header over data[0, length) (bytes recorded 0, user 0, flags 0, loops 1)
    // and prepares it (waveInPrepareHeader); `header` names it from then on.
    [[nodiscard]] virtual MmResult PrepareHeader(Handle waveIn, std::uint8_t* data,
                                                 std::uint32_t length, std::uintptr_t& header) = 0;
    // waveInUnprepareHeader; the header is gone afterwards unless it is still queued
    // (mm::kWaveStillPlaying).
    virtual MmResult UnprepareHeader(Handle waveIn, std::uintptr_t header) = 0;
    [[nodiscard]] virtual MmResult AddBuffer(Handle waveIn, std::uintptr_t header) = 0;
    virtual MmResult Start(Handle waveIn) = 0;
    virtual MmResult Stop(Handle waveIn) = 0;
    virtual MmResult Reset(Handle waveIn) = 0;
    virtual MmResult Close(Handle waveIn) = 0;
};

}  // namespace platform
