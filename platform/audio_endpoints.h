// Audio endpoint port: DirectSound capture enumeration and the Core Audio objects the panel
// uses for the microphone (endpoint enumeration, endpoint volume, device topology, automatic
// gain control). COM objects are handed out as handles and given back with Release.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/port_handle.h"
#include "platform/shell.h"
#include "platform/types.h"

namespace platform {

// HResult and the common values come with the shell port; these are the further ones the
// audio calls give.
namespace hr {
inline constexpr HResult kInvalidArg = 0x80070057u;
inline constexpr HResult kNotFound = 0x80070490u;
inline constexpr HResult kClassNotRegistered = 0x80040154u;
}  // namespace hr

// One device as DirectSoundCaptureEnumerateW reports it, with the device interface path of
// its wave driver (the DirectSound device description property).
struct CaptureDeviceInfo {
    std::wstring interfacePath;
    std::wstring description;
};

class AudioEndpoints {
  public:
    virtual ~AudioEndpoints() = default;

    // DirectSoundCaptureEnumerateW, in enumeration order; the primary-driver entry (null GUID)
    // is left out.
    virtual std::vector<CaptureDeviceInfo> CaptureDevices() = 0;

    // CoInitialize(nullptr) / CoUninitialize.
    [[nodiscard]] virtual HResult ComInitialize() = 0;
    virtual void ComUninitialize() = 0;
    // IUnknown::Release of any object handed out below.
    virtual void Release(Handle object) = 0;

    // CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_ALL, IID_IMMDeviceEnumerator).
    [[nodiscard]] virtual HResult CreateEnumerator(Handle& enumerator) = 0;
    // EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE), GetCount and Item for each index.
    [[nodiscard]] virtual HResult ActiveCaptureEndpoints(Handle enumerator,
                                                         std::vector<Handle>& endpoints) = 0;
    // IMMDeviceEnumerator::GetDevice.
    [[nodiscard]] virtual HResult GetDevice(Handle enumerator, const std::wstring& id,
                                            Handle& device) = 0;
    // OpenPropertyStore(STGM_READ) and GetValue(PKEY_Device_FriendlyName).
    [[nodiscard]] virtual HResult FriendlyName(Handle device, std::wstring& name) = 0;

    // IMMDevice::Activate(IID_IAudioEndpointVolume, CLSCTX_ALL).
    [[nodiscard]] virtual HResult ActivateEndpointVolume(Handle device, Handle& volume) = 0;
    [[nodiscard]] virtual HResult GetVolumeStepInfo(Handle volume, std::uint32_t& step,
                                                    std::uint32_t& stepCount) = 0;
    // SetMasterVolumeLevelScalar(level, nullptr).
    [[nodiscard]] virtual HResult SetMasterVolumeLevelScalar(Handle volume, float level) = 0;
    [[nodiscard]] virtual HResult GetMute(Handle volume, bool& mute) = 0;
    [[nodiscard]] virtual HResult SetMute(Handle volume, bool mute) = 0;

    // IMMDevice::Activate(IID_IDeviceTopology, CLSCTX_ALL).
    [[nodiscard]] virtual HResult ActivateTopology(Handle device, Handle& topology) = 0;
    [[nodiscard]] virtual HResult GetConnector(Handle topology, std::uint32_t index,
                                               Handle& connector) = 0;
    [[nodiscard]] virtual HResult GetDeviceIdConnectedTo(Handle connector, std::wstring& id) = 0;
    [[nodiscard]] virtual HResult GetSubunitCount(Handle topology, std::uint32_t& count) = 0;
    [[nodiscard]] virtual HResult GetSubunit(Handle topology, std::uint32_t index,
                                             Handle& subunit) = 0;
    // QueryInterface(IID_IPart).
    [[nodiscard]] virtual HResult QueryPart(Handle subunit, Handle& part) = 0;
    // IPart::Activate(CLSCTX_ALL, IID_IAudioAutoGainControl).
    [[nodiscard]] virtual HResult ActivateAutoGainControl(Handle part, Handle& agc) = 0;
    [[nodiscard]] virtual HResult GetAgcEnabled(Handle agc, bool& enabled) = 0;
    [[nodiscard]] virtual HResult SetAgcEnabled(Handle agc, bool enabled) = 0;
};

// COM for the calling thread (CoInitialize) until the scope ends; CoUninitialize only after a
// successful set-up.
class AudioComScope : public PortScope<AudioEndpoints, &AudioEndpoints::ComUninitialize> {
  public:
    AudioComScope() = default;
    explicit AudioComScope(AudioEndpoints& audio)
        : PortScope(audio, hr::Succeeded(audio.ComInitialize())) {}
};
// A COM object of the audio endpoint port, released through the port (IUnknown::Release).
using AudioObject = PortHandle<AudioEndpoints, &AudioEndpoints::Release>;

}  // namespace platform
