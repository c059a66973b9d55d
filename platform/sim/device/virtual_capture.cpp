/*
 * Builds the simulated microphones and produces the default recording device's samples. The two
 * static factories return microphones that Add then stores. Present filters them by the plugged
 * state. While a voice is on, NextSample reads that state through Present; otherwise it loops over
 * the samples that were set.
 */
#include "platform/sim/device/virtual_capture.h"

#include "platform/sim/device/voice_source.h"
#include "platform/text.h"

namespace platform::sim {

namespace {}  // namespace

VirtualMicrophone VirtualCapture::DeviceMicrophone(std::uint16_t vendorId,
                                                   std::uint16_t productId) {
    // The IDs are written as four hex digits, and onDevice is set so that Present lists this
    // microphone only while SetDevicePlugged(true) holds.
    VirtualMicrophone mic;
    std::wstring ids =
        L"VID_" + text::Hex(vendorId, 4, true) + L"&PID_" + text::Hex(productId, 4, true);
    mic.interfacePath = L"\\\\?\\USB#" + ids +
                        L"&MI_00#8&2c4f1a0e&0&0000#{6994ad04-93ef-11d0-a3cc-00a0c9223196}"
                        L"\\wave";
    mic.description = L"Microphone (Vyre 7.1 USB Audio)";
    mic.endpointId = L"{0.0.1.00000000}.{5f9c3a61-0b7e-4c55-9d1e-7a01d47a0001}";
    mic.friendlyName = L"Microphone (Vyre 7.1 USB Audio)";
    mic.adapterTopologyId = L"{2}.\\\\?\\usb#vid_" + text::Hex(vendorId, 4, false) + L"&pid_" +
                            text::Hex(productId, 4, false) +
                            L"&mi_00#8&2c4f1a0e&0&0000#{6994ad04-93ef-11d0-a3cc-00a0c9223196}"
                            L"\\global";
    mic.mixerProductName = L"Microphone (Vyre 7.1 USB Audio)";
    mic.onDevice = true;
    return mic;
}

VirtualMicrophone VirtualCapture::OtherMicrophone(const std::wstring& name) {
    // onDevice keeps its default of false, so Present always lists this microphone.
    VirtualMicrophone mic;
    mic.interfacePath =
        L"\\\\?\\USB#VID_046D&PID_0825&MI_02#7&1b7e2f3a&0&0002#{6994ad04-93ef-11d0-a3cc-"
        L"00a0c9223196}\\global";
    mic.description = name;
    mic.endpointId = L"{0.0.1.00000000}.{0b1d6c52-3e4f-4a8b-9c2d-046d08250002}";
    mic.friendlyName = name;
    mic.adapterTopologyId =
        L"{2}.\\\\?\\usb#vid_046d&pid_0825&mi_02#7&1b7e2f3a&0&0002#{6994ad04-"
        L"93ef-11d0-a3cc-00a0c9223196}\\global";
    mic.mixerProductName = name.substr(0, 31);
    return mic;
}

// microphones_ is a deque, so the returned reference stays valid when more microphones are added
// later.
VirtualMicrophone& VirtualCapture::Add(VirtualMicrophone microphone) {
    microphone.mixerProductName = microphone.mixerProductName.substr(0, 31);
    microphones_.push_back(std::move(microphone));
    return microphones_.back();
}

std::vector<VirtualMicrophone*> VirtualCapture::Present() {
    std::vector<VirtualMicrophone*> present;
    for (VirtualMicrophone& mic : microphones_)
        if (!mic.onDevice || devicePlugged_) present.push_back(&mic);
    return present;
}

std::uint8_t VirtualCapture::NextSample() {
    if (voice_) {
        // Core Audio's volume, mute and automatic gain control, or the wave mixer's mute and
        // boost switch; the voice goes on while the microphone is silenced.
        double gain = 0.0;
        // The gain of the last present, unmuted device microphone wins. If none qualifies, as
        // while unplugged, gain stays 0. For example, volumeScalar 0.5 with agcEnabled gives 2.0 ×
        // 0.5 = 1.0.
        for (const VirtualMicrophone* mic : Present()) {
            if (!mic->onDevice || mic->mute || mic->mixerMute) continue;
            gain = mic->volumeScalar * (mic->agcEnabled || mic->mixerMux ? 2.0 : 1.0);
        }
        return VoiceSample(voiceSample_++, gain);
    }
    if (samples_.empty()) return 128;
    // The modulo covers a shorter vector set after nextSample_ has advanced: with nextSample_ at 5
    // and three new samples, index 2 is read and the counter wraps to 0.
    std::uint8_t sample = samples_[nextSample_ % samples_.size()];
    nextSample_ = (nextSample_ + 1) % samples_.size();
    return sample;
}

}  // namespace platform::sim
