/*
 * Declares the Win32 AudioEndpoints port over Core Audio and DirectSound. Every Handle it returns
 * is a COM interface pointer holding one reference, released through Release. A Handle passed in
 * must be the kind an earlier call produced; for example, GetMute and SetMute take the volume from
 * ActivateEndpointVolume.
 */
#pragma once

#include "platform/audio_endpoints.h"

namespace platform::win32 {

// Core Audio objects are handed out as their COM interface pointers.
class Win32AudioEndpoints final : public AudioEndpoints {
  public:
    std::vector<CaptureDeviceInfo> CaptureDevices() override;
    // Called on a thread before the other COM-based calls, and matched by one ComUninitialize for
    // each successful call.
    HResult ComInitialize() override;
    void ComUninitialize() override;
    // Accepts any Handle this class hands out, and 0.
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
    // Fails with Handle 0 for subunits that are not parts.
    HResult QueryPart(Handle subunit, Handle& part) override;
    HResult ActivateAutoGainControl(Handle part, Handle& agc) override;
    HResult GetAgcEnabled(Handle agc, bool& enabled) override;
    HResult SetAgcEnabled(Handle agc, bool enabled) override;
};

}  // namespace platform::win32
