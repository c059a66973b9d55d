#pragma once

#include <set>

#include "platform/wave_in.h"

namespace platform::win32 {

// Wave headers are allocated here and named by their address (the lParam of MM_WIM_DATA).
class Win32WaveIn final : public WaveIn {
  public:
    ~Win32WaveIn() override;

    MmResult Open(const WaveFormat& format, Handle window, Handle& waveIn) override;
    MmResult PrepareHeader(Handle waveIn, std::uint8_t* data, std::uint32_t length,
                           std::uintptr_t& header) override;
    MmResult UnprepareHeader(Handle waveIn, std::uintptr_t header) override;
    MmResult AddBuffer(Handle waveIn, std::uintptr_t header) override;
    MmResult Start(Handle waveIn) override;
    MmResult Stop(Handle waveIn) override;
    MmResult Reset(Handle waveIn) override;
    MmResult Close(Handle waveIn) override;

  private:
    std::set<std::uintptr_t> headers_;
};

}  // namespace platform::win32
