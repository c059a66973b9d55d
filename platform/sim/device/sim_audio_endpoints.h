// DirectSound capture enumeration and the Core Audio objects over the virtual microphones.
// Every object handed out is a counted handle until it is released.
#pragma once

#include <map>

#include "platform/audio_endpoints.h"
#include "platform/sim/device/device_handle_count.h"
#include "platform/sim/device/virtual_capture.h"

namespace platform::sim {

class SimAudioEndpoints final : public AudioEndpoints {
  public:
    SimAudioEndpoints(VirtualCapture& capture, DeviceHandleCount& handles)
        : capture_(capture), handles_(handles) {}

    std::vector<CaptureDeviceInfo> CaptureDevices() override;
    HResult ComInitialize() override;
    void ComUninitialize() override;
    void Release(Handle object) override;
    HResult CreateEnumerator(Handle& enumerator) override;
    HResult ActiveCaptureEndpoints(Handle enumerator, std::vector<Handle>& endpoints) override;
    HResult GetDevice(Handle enumerator, const std::wstring& id, Handle& device) override;
    HResult FriendlyName(Handle device, std::wstring& name) override;
    HResult ActivateEndpointVolume(Handle device, Handle& volume) override;
    HResult GetVolumeStepInfo(Handle volume, std::uint32_t& step,
                              std::uint32_t& stepCount) override;
    HResult SetMasterVolumeLevelScalar(Handle volume, float level) override;
    HResult GetMute(Handle volume, bool& mute) override;
    HResult SetMute(Handle volume, bool mute) override;
    HResult ActivateTopology(Handle device, Handle& topology) override;
    HResult GetConnector(Handle topology, std::uint32_t index, Handle& connector) override;
    HResult GetDeviceIdConnectedTo(Handle connector, std::wstring& id) override;
    HResult GetSubunitCount(Handle topology, std::uint32_t& count) override;
    HResult GetSubunit(Handle topology, std::uint32_t index, Handle& subunit) override;
    HResult QueryPart(Handle subunit, Handle& part) override;
    HResult ActivateAutoGainControl(Handle part, Handle& agc) override;
    HResult GetAgcEnabled(Handle agc, bool& enabled) override;
    HResult SetAgcEnabled(Handle agc, bool enabled) override;

    // COM initialisations not yet undone.
    int comDepth() const { return comDepth_; }
    // Objects released while COM was not initialised (on Windows their apartment may be gone
    // by then: undefined behaviour).
    int releasesOutsideCom() const { return releasesOutsideCom_; }

  private:
    enum class Kind {
        Enumerator,
        Endpoint,
        Adapter,
        EndpointVolume,
        Topology,
        Connector,
        Subunit,
        Part,
        Agc
    };
    struct Object {
        Kind kind;
        VirtualMicrophone* mic;
        bool adapter;         // a topology object of the adapter device (not the endpoint)
        std::uint32_t index;  // subunit index
    };
    Handle New(Kind kind, VirtualMicrophone* mic, bool adapter = false, std::uint32_t index = 0);
    // The object when it is live, of that kind, and its microphone still present.
    Object* Get(Handle handle, Kind kind);
    bool Fails(const char* call) const { return capture_.Fails(call); }

    VirtualCapture& capture_;
    DeviceHandleCount& handles_;
    std::map<Handle, Object> objects_;
    int comDepth_ = 0;
    int releasesOutsideCom_ = 0;
};

}  // namespace platform::sim
