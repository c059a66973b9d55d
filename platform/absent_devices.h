// The device ports of a program that never talks to the chip (the service, the uninstaller):
// a machine with no HID device, no control device, no mixer, no capture device and no audio
// endpoint. Choosing them keeps the programs from linking, and loading, the device APIs.
#pragma once

#include "platform/audio_endpoints.h"
#include "platform/control_device.h"
#include "platform/hid.h"
#include "platform/mixer.h"
#include "platform/wave_in.h"

namespace platform {

// Null versions of the HID, control-device, mixer, wave-in and audio-endpoint ports, where every
// call fails or reports nothing. HID and control-device Open return handle 0, and every bool call,
// Close included, returns false. The mixer counts zero devices; mixer and wave-in Open return
// kBadDeviceId and the other calls kInvalidHandle. COM initialisation returns 0, so an
// AudioComScope counts as set up; CreateEnumerator returns kClassNotRegistered and the rest
// kInvalidArg. Handle and count outputs are set to 0 and the endpoint list is cleared; other
// outputs are left as passed.
class AbsentHid final : public Hid {
  public:
    std::vector<std::wstring> InterfacePaths() override { return {}; }
    Handle Open(const std::wstring&) override { return 0; }
    bool GetAttributes(Handle, HidAttributes&) override { return false; }
    bool GetCaps(Handle, HidCaps&) override { return false; }
    bool SetOutputReport(Handle, const std::uint8_t*, std::uint32_t) override { return false; }
    bool GetInputReport(Handle, std::uint8_t*, std::uint32_t) override { return false; }
    bool Close(Handle) override { return false; }
};

class AbsentControlDevices final : public ControlDevices {
  public:
    Handle Open(const std::wstring&) override { return 0; }
    bool IoControl(Handle, std::uint32_t, const std::uint8_t*, std::uint32_t, std::uint8_t*,
                   std::uint32_t, std::uint32_t& returned) override {
        returned = 0;
        return false;
    }
    bool Close(Handle) override { return false; }
};

class AbsentMixer final : public Mixer {
  public:
    std::uint32_t DeviceCount() override { return 0; }
    MmResult Open(std::uint32_t, Handle& mixer) override {
        mixer = 0;
        return mm::kBadDeviceId;
    }
    MmResult Close(Handle) override { return mm::kInvalidHandle; }
    MmResult LineByComponentType(Handle, std::uint32_t, MixerLine&) override {
        return mm::kInvalidHandle;
    }
    MmResult SourceLine(Handle, std::uint32_t, std::uint32_t, MixerLine&) override {
        return mm::kInvalidHandle;
    }
    MmResult LineControls(Handle, std::uint32_t, std::vector<MixerControl>&) override {
        return mm::kInvalidHandle;
    }
    MmResult ControlByType(Handle, std::uint32_t, std::uint32_t, MixerControl&) override {
        return mm::kInvalidHandle;
    }
    MmResult GetControlValue(Handle, std::uint32_t, std::uint32_t&) override {
        return mm::kInvalidHandle;
    }
    MmResult SetControlValue(Handle, std::uint32_t, std::uint32_t) override {
        return mm::kInvalidHandle;
    }
};

class AbsentWaveIn final : public WaveIn {
  public:
    MmResult Open(const WaveFormat&, Handle, Handle& waveIn) override {
        waveIn = 0;
        return mm::kBadDeviceId;
    }
    MmResult PrepareHeader(Handle, std::uint8_t*, std::uint32_t, std::uintptr_t& header) override {
        header = 0;
        return mm::kInvalidHandle;
    }
    MmResult UnprepareHeader(Handle, std::uintptr_t) override { return mm::kInvalidHandle; }
    MmResult AddBuffer(Handle, std::uintptr_t) override { return mm::kInvalidHandle; }
    MmResult Start(Handle) override { return mm::kInvalidHandle; }
    MmResult Stop(Handle) override { return mm::kInvalidHandle; }
    MmResult Reset(Handle) override { return mm::kInvalidHandle; }
    MmResult Close(Handle) override { return mm::kInvalidHandle; }
};

// COM starts, but no endpoint enumerator is registered.
class AbsentAudioEndpoints final : public AudioEndpoints {
  public:
    std::vector<CaptureDeviceInfo> CaptureDevices() override { return {}; }
    HResult ComInitialize() override { return 0; }
    void ComUninitialize() override {}
    void Release(Handle) override {}
    HResult CreateEnumerator(Handle& enumerator) override {
        enumerator = 0;
        return hr::kClassNotRegistered;
    }
    HResult ActiveCaptureEndpoints(Handle, std::vector<Handle>& endpoints) override {
        endpoints.clear();
        return hr::kInvalidArg;
    }
    HResult GetDevice(Handle, const std::wstring&, Handle& device) override {
        device = 0;
        return hr::kInvalidArg;
    }
    HResult FriendlyName(Handle, std::wstring&) override { return hr::kInvalidArg; }
    HResult ActivateEndpointVolume(Handle, Handle& volume) override {
        volume = 0;
        return hr::kInvalidArg;
    }
    HResult GetVolumeStepInfo(Handle, std::uint32_t&, std::uint32_t&) override {
        return hr::kInvalidArg;
    }
    HResult SetMasterVolumeLevelScalar(Handle, float) override { return hr::kInvalidArg; }
    HResult GetMute(Handle, bool&) override { return hr::kInvalidArg; }
    HResult SetMute(Handle, bool) override { return hr::kInvalidArg; }
    HResult ActivateTopology(Handle, Handle& topology) override {
        topology = 0;
        return hr::kInvalidArg;
    }
    HResult GetConnector(Handle, std::uint32_t, Handle& connector) override {
        connector = 0;
        return hr::kInvalidArg;
    }
    HResult GetDeviceIdConnectedTo(Handle, std::wstring&) override { return hr::kInvalidArg; }
    HResult GetSubunitCount(Handle, std::uint32_t& count) override {
        count = 0;
        return hr::kInvalidArg;
    }
    HResult GetSubunit(Handle, std::uint32_t, Handle& subunit) override {
        subunit = 0;
        return hr::kInvalidArg;
    }
    HResult QueryPart(Handle, Handle& part) override {
        part = 0;
        return hr::kInvalidArg;
    }
    HResult ActivateAutoGainControl(Handle, Handle& agc) override {
        agc = 0;
        return hr::kInvalidArg;
    }
    HResult GetAgcEnabled(Handle, bool&) override { return hr::kInvalidArg; }
    HResult SetAgcEnabled(Handle, bool) override { return hr::kInvalidArg; }
};

}  // namespace platform
