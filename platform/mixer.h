// Wave mixer port: mixerGetNumDevs, mixerOpen, mixerGetLineInfoW, mixerGetLineControlsW,
// mixerGetControlDetailsW / mixerSetControlDetails for single-value controls, mixerClose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// An MMRESULT; 0 (MMSYSERR_NOERROR) is success.
using MmResult = std::uint32_t;

namespace mm {
inline constexpr MmResult kNoError = 0;
inline constexpr MmResult kError = 1;
inline constexpr MmResult kBadDeviceId = 2;
inline constexpr MmResult kInvalidHandle = 5;
inline constexpr MmResult kNoDriver = 6;
inline constexpr MmResult kInvalidParam = 11;
inline constexpr MmResult kMixerInvalLine = 1024;
inline constexpr MmResult kMixerInvalControl = 1025;
inline constexpr MmResult kWaveStillPlaying = 33;
inline constexpr MmResult kWaveUnprepared = 34;

inline constexpr std::uint32_t kComponentDstWaveIn = 7;
inline constexpr std::uint32_t kComponentSrcUndefined = 0x1000;
inline constexpr std::uint32_t kComponentSrcMicrophone = 0x1003;
inline constexpr std::uint32_t kControlVolume = 0x50030001;
inline constexpr std::uint32_t kControlMute = 0x20010002;
inline constexpr std::uint32_t kControlMux = 0x70010001;
}  // namespace mm

// The MIXERLINEW fields the panel reads.
struct MixerLine {
    std::uint32_t destination = 0;
    std::uint32_t source = 0;
    std::uint32_t lineId = 0;
    std::uint32_t componentType = 0;
    std::uint32_t sourceCount = 0;   // cConnections
    std::uint32_t controlCount = 0;  // cControls
    std::wstring name;               // szName
    std::wstring targetProductName;  // Target.szPname
};

// The MIXERCONTROLW fields the panel reads.
struct MixerControl {
    std::uint32_t controlId = 0;
    std::uint32_t controlType = 0;
    std::int32_t minimum = 0;  // Bounds.lMinimum / dwMinimum
    std::int32_t maximum = 0;
};

class Mixer {
  public:
    virtual ~Mixer() = default;

    virtual std::uint32_t DeviceCount() = 0;
    // mixerOpen(&mixer, index, 0, 0, MIXER_OBJECTF_MIXER).
    [[nodiscard]] virtual MmResult Open(std::uint32_t index, Handle& mixer) = 0;
    virtual MmResult Close(Handle mixer) = 0;
    // mixerGetLineInfoW(MIXER_GETLINEINFOF_COMPONENTTYPE).
    [[nodiscard]] virtual MmResult LineByComponentType(Handle mixer, std::uint32_t componentType,
                                                       MixerLine& line) = 0;
    // mixerGetLineInfoW(MIXER_GETLINEINFOF_SOURCE) for source `source` of a destination.
    [[nodiscard]] virtual MmResult SourceLine(Handle mixer, std::uint32_t destination,
                                              std::uint32_t source, MixerLine& line) = 0;
    // mixerGetLineControlsW(MIXER_GETLINECONTROLSF_ALL).
    [[nodiscard]] virtual MmResult LineControls(Handle mixer, std::uint32_t lineId,
                                                std::vector<MixerControl>& controls) = 0;
    // mixerGetLineControlsW(MIXER_GETLINECONTROLSF_ONEBYTYPE).
    [[nodiscard]] virtual MmResult ControlByType(Handle mixer, std::uint32_t lineId,
                                                 std::uint32_t controlType,
                                                 MixerControl& control) = 0;
    // mixerGetControlDetailsW / mixerSetControlDetails of one channel, one unsigned value
    // (booleans as 0/1).
    [[nodiscard]] virtual MmResult GetControlValue(Handle mixer, std::uint32_t controlId,
                                                   std::uint32_t& value) = 0;
    [[nodiscard]] virtual MmResult SetControlValue(Handle mixer, std::uint32_t controlId,
                                                   std::uint32_t value) = 0;
};

// An open mixer device, closed through the port (mixerClose).
using MixerHandle = PortHandle<Mixer, &Mixer::Close>;

}  // namespace platform
