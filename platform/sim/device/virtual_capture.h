// The capture side of the simulated machine: microphones as DirectSound, Core Audio and the
// wave mixer see them (volume steps, mute, automatic gain control, mixer lines with volume,
// mute and mux controls), and the default recording device's sample source.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace platform::sim {

struct VirtualMicrophone {
    // DirectSound: the wave driver's interface path and the description.
    std::wstring interfacePath;
    std::wstring description;
    // Core Audio endpoint.
    std::wstring endpointId;
    std::wstring friendlyName;
    bool active = true;
    std::uint32_t volumeStep = 8;
    std::uint32_t volumeStepCount = 16;
    float volumeScalar = 0.5f;
    bool mute = false;
    // The connected adapter topology: its ID, its subunits, and which of them (if any)
    // offers automatic gain control.
    std::wstring adapterTopologyId;
    std::uint32_t subunitCount = 2;
    int agcSubunit = 1;
    bool agcEnabled = false;
    // Wave mixer device of the microphone; the target product name is cut to 31 characters
    // as in MIXERLINEW.
    bool hasMixer = true;
    std::wstring mixerProductName;
    bool controlsOnSourceLine = false;  // volume, mute and mux on the microphone source line
    std::uint32_t mixerVolume = 0x8000;
    std::int32_t mixerMinimum = 0;
    std::int32_t mixerMaximum = 0xFFFF;
    bool mixerMute = false;
    bool mixerMux = false;
    // Belongs to the USB device: present only while it is plugged in.
    bool onDevice = false;
};

class VirtualCapture {
  public:
    // The microphone of the USB audio device with the given IDs (not yet added).
    static VirtualMicrophone DeviceMicrophone(std::uint16_t vendorId, std::uint16_t productId);
    // An unrelated microphone (for example a webcam's).
    static VirtualMicrophone OtherMicrophone(const std::wstring& name);

    VirtualMicrophone& Add(VirtualMicrophone microphone);
    std::deque<VirtualMicrophone>& microphones() { return microphones_; }
    // Present microphones in enumeration order (the USB device's only while plugged in).
    std::vector<VirtualMicrophone*> Present();
    void SetDevicePlugged(bool plugged) { devicePlugged_ = plugged; }

    // Samples the default recording device delivers, in a loop (8-bit unsigned, 128 silence).
    void SetSamples(std::vector<std::uint8_t> samples) {
        samples_ = std::move(samples);
        voice_ = false;
    }
    // From now on the device's microphone hears a quiet voice (voice_source.h), as loud as
    // its volume makes it, twice that with the boost on, silent while muted; silent too while
    // the device is unplugged. SetSamples ends it.
    void HearVoice() { voice_ = true; }
    std::uint8_t NextSample();

    // Calls of the audio ports that fail from now on, by port method name ("GetConnector").
    void FailCall(const std::string& name) { failing_.insert(name); }
    void ClearFailures() { failing_.clear(); }
    bool Fails(const std::string& name) const { return failing_.count(name) != 0; }

  private:
    std::deque<VirtualMicrophone> microphones_;
    bool devicePlugged_ = false;
    std::vector<std::uint8_t> samples_{128};
    std::size_t nextSample_ = 0;
    bool voice_ = false;
    std::size_t voiceSample_ = 0;
    std::set<std::string> failing_;
};

}  // namespace platform::sim
