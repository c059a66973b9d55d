// The wave mixer over the virtual microphones: one mixer device per microphone with a mixer,
// a wave-in destination line and one microphone source line.
#pragma once

#include <map>

#include "platform/mixer.h"
#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/virtual_capture.h"

namespace platform::sim {

// One instance serves every microphone with a mixer, and the line and control IDs below are the
// same on each of them.
class SimMixer final : public Mixer {
  public:
    // The only line IDs LineControls accepts; any other ID gives kMixerInvalLine.
    static constexpr std::uint32_t kDestinationLineId = 0xFFFF0000;
    static constexpr std::uint32_t kSourceLineId = 0x00010000;
    // Control IDs that the value getters and setters switch on; any other ID gives
    // kMixerInvalControl.
    static constexpr std::uint32_t kVolumeId = 1;
    static constexpr std::uint32_t kMuteId = 2;
    static constexpr std::uint32_t kMuxId = 3;

    SimMixer(VirtualCapture& capture, DeviceHandleCount& handles)
        : capture_(capture), handles_(handles) {}

    std::uint32_t DeviceCount() override;
    MmResult Open(std::uint32_t index, Handle& mixer) override;
    MmResult Close(Handle mixer) override;
    MmResult LineByComponentType(Handle mixer, std::uint32_t componentType,
                                 MixerLine& line) override;
    MmResult SourceLine(Handle mixer, std::uint32_t destination, std::uint32_t source,
                        MixerLine& line) override;
    MmResult LineControls(Handle mixer, std::uint32_t lineId,
                          std::vector<MixerControl>& controls) override;
    MmResult ControlByType(Handle mixer, std::uint32_t lineId, std::uint32_t controlType,
                           MixerControl& control) override;
    MmResult GetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t& value) override;
    MmResult SetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t value) override;

  private:
    // Present microphones that have a mixer, in capture order; rebuilt on every call.
    std::vector<VirtualMicrophone*> Devices();
    // The microphone of an open handle, or null when the handle is unknown or its microphone is
    // gone or has no mixer.
    VirtualMicrophone* Get(Handle mixer);
    std::vector<MixerControl> Controls(const VirtualMicrophone& mic, std::uint32_t lineId);

    VirtualCapture& capture_;
    DeviceHandleCount& handles_;
    // Open mixer handles and their microphones; an entry outlives its microphone and is dropped
    // only by Close.
    std::map<Handle, VirtualMicrophone*> open_;
};

}  // namespace platform::sim
