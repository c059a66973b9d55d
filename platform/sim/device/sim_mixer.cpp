/*
 * Exposes one mixer device per present microphone that has a mixer, rebuilding that list from the
 * capture on every call, so device indices and open handles follow plugging and unplugging. Each
 * mixer has one wave-in destination line and one microphone source line. The volume, mute and mux
 * controls sit on only one of the two lines, and their values are read and written directly on the
 * microphone.
 */
#include "platform/sim/device/sim_mixer.h"

#include <algorithm>

namespace platform::sim {

std::vector<VirtualMicrophone*> SimMixer::Devices() {
    std::vector<VirtualMicrophone*> devices;
    // Rebuilt on each call, so an index reflects the microphones present now; with mics A (no
    // mixer), B and C, index 0 is B, and once B is unplugged index 0 is C.
    for (VirtualMicrophone* mic : capture_.Present())
        if (mic->hasMixer) devices.push_back(mic);
    return devices;
}

VirtualMicrophone* SimMixer::Get(Handle mixer) {
    auto it = open_.find(mixer);
    if (it == open_.end()) return nullptr;
    auto devices = Devices();
    // A handle stays in open_ after its microphone leaves but resolves to nullptr here, so each
    // call on it reports kInvalidHandle until Close.
    if (std::find(devices.begin(), devices.end(), it->second) == devices.end()) return nullptr;
    return it->second;
}

std::uint32_t SimMixer::DeviceCount() {
    return static_cast<std::uint32_t>(Devices().size());
}

MmResult SimMixer::Open(std::uint32_t index, Handle& mixer) {
    mixer = 0;
    auto devices = Devices();
    if (index >= devices.size()) return mm::kBadDeviceId;
    // The index is checked before the injected failure, so a bad index reports kBadDeviceId even
    // when MixerOpen is set to fail.
    if (capture_.Fails("MixerOpen")) return mm::kNoDriver;
    mixer = handles_.Open();
    open_[mixer] = devices[index];
    return mm::kNoError;
}

MmResult SimMixer::Close(Handle mixer) {
    if (open_.erase(mixer) == 0) return mm::kInvalidHandle;
    handles_.Close(mixer);
    return mm::kNoError;
}

MmResult SimMixer::LineByComponentType(Handle mixer, std::uint32_t componentType, MixerLine& line) {
    VirtualMicrophone* mic = Get(mixer);
    if (mic == nullptr) return mm::kInvalidHandle;
    // Only the wave-in destination exists; any other component type is an invalid line.
    if (componentType != mm::kComponentDstWaveIn) return mm::kMixerInvalLine;
    line = MixerLine{};
    line.destination = 0;
    line.lineId = kDestinationLineId;
    line.componentType = mm::kComponentDstWaveIn;
    line.sourceCount = 1;
    // The count is 3 on the line that owns the controls and 0 on the other.
    line.controlCount = static_cast<std::uint32_t>(Controls(*mic, kDestinationLineId).size());
    line.name = L"Recording Control";
    line.targetProductName = mic->mixerProductName;
    return mm::kNoError;
}

MmResult SimMixer::SourceLine(Handle mixer, std::uint32_t destination, std::uint32_t source,
                              MixerLine& line) {
    VirtualMicrophone* mic = Get(mixer);
    if (mic == nullptr) return mm::kInvalidHandle;
    // Only destination 0 with source 0 exists.
    if (destination != 0 || source != 0) return mm::kInvalidParam;
    line = MixerLine{};
    line.destination = 0;
    line.source = 0;
    line.lineId = kSourceLineId;
    line.componentType = mm::kComponentSrcMicrophone;
    line.controlCount = static_cast<std::uint32_t>(Controls(*mic, kSourceLineId).size());
    line.name = L"Microphone";
    line.targetProductName = mic->mixerProductName;
    return mm::kNoError;
}

std::vector<MixerControl> SimMixer::Controls(const VirtualMicrophone& mic, std::uint32_t lineId) {
    // controlsOnSourceLine picks the owning line; with it false, the destination line gets volume,
    // mute and mux while the source line gets an empty list. Volume spans the microphone's mixer
    // minimum to maximum, mute and mux 0 to 1.
    std::uint32_t owner = mic.controlsOnSourceLine ? kSourceLineId : kDestinationLineId;
    if (lineId != owner) return {};
    return {{kVolumeId, mm::kControlVolume, mic.mixerMinimum, mic.mixerMaximum},
            {kMuteId, mm::kControlMute, 0, 1},
            {kMuxId, mm::kControlMux, 0, 1}};
}

MmResult SimMixer::LineControls(Handle mixer, std::uint32_t lineId,
                                std::vector<MixerControl>& controls) {
    VirtualMicrophone* mic = Get(mixer);
    if (mic == nullptr) return mm::kInvalidHandle;
    // Either line ID is accepted even when it owns no controls; the list is then empty and the
    // result is kNoError.
    if (lineId != kDestinationLineId && lineId != kSourceLineId) return mm::kMixerInvalLine;
    controls = Controls(*mic, lineId);
    return mm::kNoError;
}

MmResult SimMixer::ControlByType(Handle mixer, std::uint32_t lineId, std::uint32_t controlType,
                                 MixerControl& control) {
    std::vector<MixerControl> controls;
    MmResult result = LineControls(mixer, lineId, controls);
    if (result != mm::kNoError) return result;
    // Returns the first control of that type; on the line without controls nothing matches and the
    // result is kMixerInvalControl.
    for (const MixerControl& c : controls) {
        if (c.controlType == controlType) {
            control = c;
            return mm::kNoError;
        }
    }
    return mm::kMixerInvalControl;
}

MmResult SimMixer::GetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t& value) {
    VirtualMicrophone* mic = Get(mixer);
    if (mic == nullptr) return mm::kInvalidHandle;
    if (capture_.Fails("MixerGetControlValue")) return mm::kError;
    // Control IDs are not checked against the owning line, so a value is reached by its ID alone.
    switch (controlId) {
        case kVolumeId:
            value = mic->mixerVolume;
            return mm::kNoError;
        case kMuteId:
            value = mic->mixerMute ? 1 : 0;
            return mm::kNoError;
        case kMuxId:
            value = mic->mixerMux ? 1 : 0;
            return mm::kNoError;
        default:
            return mm::kMixerInvalControl;
    }
}

MmResult SimMixer::SetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t value) {
    VirtualMicrophone* mic = Get(mixer);
    if (mic == nullptr) return mm::kInvalidHandle;
    if (capture_.Fails("MixerSetControlValue")) return mm::kError;
    switch (controlId) {
        case kVolumeId:
            // Volume is stored as given, not limited to the range the control reports; mute and
            // mux take any nonzero value as on.
            mic->mixerVolume = value;
            return mm::kNoError;
        case kMuteId:
            mic->mixerMute = value != 0;
            return mm::kNoError;
        case kMuxId:
            mic->mixerMux = value != 0;
            return mm::kNoError;
        default:
            return mm::kMixerInvalControl;
    }
}

}  // namespace platform::sim
