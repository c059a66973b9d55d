/*
 * Reads and sets the volume, mute and boost of a USB capture device named by its vendor and
 * product ids. Each Get/Set call picks its path by DeviceState::OsClass. With kOsClassVista it
 * uses Core Audio: OnEndpoint finds the endpoint, hands it to EndpointVolumeCall or AutoGainCall,
 * and then releases it. Otherwise MixerRequest works through the wave mixer. Both paths find the
 * device the same way: FindCaptureDescription picks the capture device whose interface path starts
 * with UsbPathPrefix, and its description is matched against endpoint friendly names or mixer
 * target names. Results are endpoint_call or mixer_call codes, or HRESULTs cast to int.
 */
#include "panel/device/audio_endpoint.h"

#include <functional>
#include <vector>

#include "panel/device/capture_endpoint.h"
#include "platform/text.h"

namespace panel::device {

namespace {

using platform::AudioEndpoints;
using platform::Handle;
using platform::HResult;
namespace hr = platform::hr;

// FindCaptureDescription cuts every description it returns to this length, so both paths match
// against the same cut text.
constexpr std::size_t kDescriptionLimit = 259;  // 260 characters with the terminator

// --- Core Audio, on a found endpoint ---------------------------------------------------

int EndpointVolumeCall(AudioEndpoints& audio, Handle endpoint,
                       const std::function<int(Handle)>& call) {
    // The activated volume interface is owned while `call` runs and is released when
    // EndpointVolumeCall returns. If activation fails, the result is kNoEndpointVolume and `call`
    // is never made.
    Handle volume = 0;
    if (!hr::Succeeded(audio.ActivateEndpointVolume(endpoint, volume)))
        return endpoint_call::kNoEndpointVolume;
    AudioObject owner(audio, volume);
    return call(volume);
}

// The first subunit of the connected device topology that offers automatic gain control.
int AutoGainCall(AudioEndpoints& audio, Handle endpoint,
                 const std::function<HResult(Handle)>& call) {
    using namespace endpoint_call;
    // Walks from the endpoint across its first connector to the device on the other side, then
    // through that device's subunits. `h` is reused for every out-handle, so each handle is
    // wrapped in an AudioObject before the next call overwrites it. The owners are destroyed in
    // reverse order on every return.
    Handle h = 0;
    if (!hr::Succeeded(audio.CreateEnumerator(h))) return kNoEndpointVolume;
    AudioObject enumerator(audio, h);
    if (!hr::Succeeded(audio.ActivateTopology(endpoint, h))) return kNoTopology;
    AudioObject topology(audio, h);
    if (!hr::Succeeded(audio.GetConnector(topology.get(), 0, h))) return kNoConnector;
    AudioObject connector(audio, h);
    std::wstring connectedId;
    if (!hr::Succeeded(audio.GetDeviceIdConnectedTo(connector.get(), connectedId)))
        return kNoConnectedId;
    if (!hr::Succeeded(audio.GetDevice(enumerator.get(), connectedId, h)))
        return kNoConnectedDevice;
    AudioObject device(audio, h);
    if (!hr::Succeeded(audio.ActivateTopology(device.get(), h))) return kNoDeviceTopology;
    AudioObject deviceTopology(audio, h);
    std::uint32_t count = 0;
    if (!hr::Succeeded(audio.GetSubunitCount(deviceTopology.get(), count))) return kNoSubunitCount;
    // Without any subunit there is nothing to set: the subunit step fails.
    if (count == 0) return kNoSubunit;
    HResult last = hr::kOk;
    // A subunit without automatic gain control is passed over, while a failure to get a subunit or
    // its part ends the search. When no subunit has the control, the HRESULT of the last
    // activation is returned.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!hr::Succeeded(audio.GetSubunit(deviceTopology.get(), i, h))) return kNoSubunit;
        AudioObject subunit(audio, h);
        if (!hr::Succeeded(audio.QueryPart(subunit.get(), h))) return kNoPart;
        AudioObject part(audio, h);
        last = audio.ActivateAutoGainControl(part.get(), h);
        if (!hr::Succeeded(last)) continue;
        AudioObject agc(audio, h);
        return static_cast<int>(call(agc.get()));
    }
    return static_cast<int>(last);
}

// Finds the endpoint when none is held, makes the call, and lets the endpoint go again, so
// that every operation searches afresh.
int OnEndpoint(const platform::Platform& api, DeviceState& state,
               const std::function<int(AudioEndpoints&, Handle)>& call) {
    // The scope is declared first, so it stays alive while the call runs and while the endpoint is
    // reset.
    AudioComScope com(api.audioEndpoints);
    if (!state.MicEndpoint)
        state.MicEndpoint =
            FindCaptureEndpoint(api.audioEndpoints, state.VendorId, state.ProductId);
    if (!state.MicEndpoint) return endpoint_call::kNoEndpoint;
    int result = call(api.audioEndpoints, state.MicEndpoint.get());
    state.MicEndpoint.reset();
    return result;
}

// --- Wave mixer -------------------------------------------------------------------------

enum class MixerKind { GetVolume, SetVolume, GetMute, SetMute, GetBoost, SetBoost };

// Both boost kinds fall to the default and use the mux control type.
std::uint32_t ControlType(MixerKind kind) {
    switch (kind) {
        case MixerKind::GetVolume:
        case MixerKind::SetVolume:
            return platform::mm::kControlVolume;
        case MixerKind::GetMute:
        case MixerKind::SetMute:
            return platform::mm::kControlMute;
        default:
            return platform::mm::kControlMux;
    }
}

bool HasControl(platform::Mixer& mixer, Handle device, std::uint32_t lineId, std::uint32_t type) {
    std::vector<platform::MixerControl> controls;
    // A failed listing counts as having no control of the type.
    if (mixer.LineControls(device, lineId, controls) != platform::mm::kNoError) return false;
    for (const auto& control : controls)
        if (control.controlType == type) return true;
    return false;
}

// The wave-in destination line of the mixer when its target is the capture device, or a
// microphone (or undefined) source line of it, that carries a control of the type.
bool FindControlLine(platform::Mixer& mixer, Handle device, const std::wstring& description,
                     std::uint32_t type, std::uint32_t& lineId) {
    platform::MixerLine destination;
    if (mixer.LineByComponentType(device, platform::mm::kComponentDstWaveIn, destination) !=
        platform::mm::kNoError)
        return false;
    // Only as many units as the shorter name has are compared, without regard to case. A target
    // "USB Mic" matches a description "USB Mic Array", and an empty target name matches any
    // description.
    std::size_t length = std::min(destination.targetProductName.size(), description.size());
    if (!platform::text::EqualsNoCase(destination.targetProductName.substr(0, length),
                                      description.substr(0, length)))
        return false;
    // The destination line wins when it has the control. Otherwise the first microphone or
    // undefined source line that has it is taken, and source lines that cannot be read are
    // skipped.
    if (HasControl(mixer, device, destination.lineId, type)) {
        lineId = destination.lineId;
        return true;
    }
    for (std::uint32_t s = 0; s < destination.sourceCount; ++s) {
        platform::MixerLine source;
        if (mixer.SourceLine(device, destination.destination, s, source) != platform::mm::kNoError)
            continue;
        if (source.componentType != platform::mm::kComponentSrcMicrophone &&
            source.componentType != platform::mm::kComponentSrcUndefined)
            continue;
        if (HasControl(mixer, device, source.lineId, type)) {
            lineId = source.lineId;
            return true;
        }
    }
    return false;
}

// 1 done, 0 not found or failed. `value` is read or written; for the volume read, `range`
// receives maximum − minimum.
int MixerRequest(const platform::Platform& api, const DeviceState& state, MixerKind kind,
                 std::uint32_t& value, std::int64_t& range) {
    std::wstring description =
        FindCaptureDescription(api.audioEndpoints, state.VendorId, state.ProductId);
    // An empty description means the device was not found, so no mixer is opened.
    if (description.empty()) return mixer_call::kFailed;
    platform::Mixer& mixer = api.mixer;
    std::uint32_t type = ControlType(kind);
    for (std::uint32_t index = 0; index < mixer.DeviceCount(); ++index) {
        Handle opened = 0;
        // Mixers that fail to open are skipped, and each opened mixer is closed by its MixerHandle
        // at the end of its iteration.
        if (mixer.Open(index, opened) != platform::mm::kNoError) continue;
        const platform::MixerHandle owner(mixer, opened);
        const Handle device = owner.get();
        std::uint32_t lineId = 0;
        int result = mixer_call::kFailed;
        bool found = FindControlLine(mixer, device, description, type, lineId);
        platform::MixerControl control;
        if (found && mixer.ControlByType(device, lineId, type, control) == platform::mm::kNoError) {
            bool set = kind == MixerKind::SetVolume || kind == MixerKind::SetMute ||
                       kind == MixerKind::SetBoost;
            // Set kinds write `value` to the control and get kinds read into it; `range` is filled
            // from the control for every kind.
            platform::MmResult r = set ? mixer.SetControlValue(device, control.controlId, value)
                                       : mixer.GetControlValue(device, control.controlId, value);
            range = static_cast<std::int64_t>(control.maximum) - control.minimum;
            result = r == platform::mm::kNoError ? mixer_call::kDone : mixer_call::kFailed;
        }
        // The first mixer with a matching line decides the result, even when fetching the control
        // or its value fails there; later mixers are not tried.
        if (found) return result;
    }
    return mixer_call::kFailed;
}

bool OnCoreAudio(const DeviceState& state) {
    return state.OsClass == kOsClassVista;
}

// Mute and boost on the mixer path: a switch read into `flag`, or written from it.
int MixerSwitch(const platform::Platform& api, DeviceState& state, MixerKind kind, int& flag) {
    // Any nonzero flag is sent as 1, and on success the flag is rewritten as 0 or 1 from `value`.
    std::uint32_t value = flag != 0 ? 1 : 0;
    std::int64_t range = 0;
    int result = MixerRequest(api, state, kind, value, range);
    if (result == mixer_call::kDone) flag = value != 0 ? 1 : 0;
    return result;
}

}  // namespace

std::wstring UsbPathPrefix(std::uint16_t vendorId, std::uint16_t productId) {
    return L"\\\\?\\USB#VID_" + platform::text::Hex(vendorId, 4) + L"&PID_" +
           platform::text::Hex(productId, 4);
}

std::wstring FindCaptureDescription(AudioEndpoints& audio, std::uint16_t vendorId,
                                    std::uint16_t productId) {
    // The interface path is compared without regard to case, so the letter case of the Hex digits
    // does not matter. The first matching device wins, and an empty result stands for not found,
    // even when a matching device has an empty description.
    std::wstring prefix = UsbPathPrefix(vendorId, productId);
    for (const platform::CaptureDeviceInfo& device : audio.CaptureDevices()) {
        if (device.interfacePath.size() >= prefix.size() &&
            platform::text::EqualsNoCase(device.interfacePath.substr(0, prefix.size()), prefix))
            return device.description.substr(0, kDescriptionLimit);
    }
    return L"";
}

CaptureEndpoint FindCaptureEndpoint(AudioEndpoints& audio, std::uint16_t vendorId,
                                    std::uint16_t productId) {
    std::wstring description = FindCaptureDescription(audio, vendorId, productId);
    if (description.empty()) return {};
    AudioComScope com(audio);
    Handle h = 0;
    if (!hr::Succeeded(audio.CreateEnumerator(h))) return {};
    AudioObject enumerator(audio, h);
    std::vector<Handle> endpoints;
    if (!hr::Succeeded(audio.ActiveCaptureEndpoints(enumerator.get(), endpoints))) return {};
    // Every endpoint handle gets an owner before any is examined, so the handles left in `owned`
    // are released on return.
    std::vector<AudioObject> owned;
    for (Handle endpoint : endpoints)
        owned.emplace_back(audio, endpoint);
    for (AudioObject& endpoint : owned) {
        std::wstring name;
        // The first endpoint whose friendly name contains the description, compared with case, is
        // returned. The COM scope is moved into it, so COM stays open as long as the endpoint is
        // held.
        if (hr::Succeeded(audio.FriendlyName(endpoint.get(), name)) &&
            name.find(description) != std::wstring::npos)
            return CaptureEndpoint(std::move(com), std::move(endpoint));
    }
    return {};
}

int GetMicVolume(const platform::Platform& api, DeviceState& state, unsigned& percent) {
    if (!OnCoreAudio(state)) {
        std::uint32_t value = 0;
        std::int64_t range = 0;
        // Mixer path: percent = value / range × 100, truncated, so a value of 32767 over a range
        // of 65535 gives 49.
        int result = MixerRequest(api, state, MixerKind::GetVolume, value, range);
        // A control without a range reads as 0 rather than dividing by zero.
        if (result == mixer_call::kDone)
            percent = range > 0 ? static_cast<unsigned>(static_cast<double>(value) /
                                                        static_cast<double>(range) * 100.0)
                                : 0;
        return result;
    }
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        return EndpointVolumeCall(audio, endpoint, [&](Handle volume) {
            std::uint32_t step = 0, count = 0;
            if (!hr::Succeeded(audio.GetVolumeStepInfo(volume, step, count)))
                return endpoint_call::kNoVolumeSteps;
            if (count < 2) return endpoint_call::kNoVolumeSteps;  // no steps to scale by
            // Step 25 of 51 steps gives 25 × 100 / 50 = 50. The count check also keeps count − 1
            // from being zero or wrapping.
            percent = step * 100 / (count - 1);
            return endpoint_call::kDone;
        });
    });
}

int SetMicVolume(const platform::Platform& api, DeviceState& state, unsigned percent) {
    if (!OnCoreAudio(state)) {
        // Scales 0..100 onto 0..0xFFFF, so 50 gives 50 × 65535 / 100 = 32767 after truncation.
        std::uint32_t value = percent * 0xFFFFu / 100u;
        std::int64_t range = 0;
        return MixerRequest(api, state, MixerKind::SetVolume, value, range);
    }
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        return EndpointVolumeCall(audio, endpoint, [&](Handle volume) {
            (void)audio.SetMasterVolumeLevelScalar(volume, static_cast<float>(percent) * 0.01f);
            return endpoint_call::kDone;
        });
    });
}

int GetMicMute(const platform::Platform& api, DeviceState& state, int& mute) {
    if (!OnCoreAudio(state)) return MixerSwitch(api, state, MixerKind::GetMute, mute);
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        return EndpointVolumeCall(audio, endpoint, [&](Handle volume) {
            bool on = false;
            HResult result = audio.GetMute(volume, on);
            // `mute` is written only when the read succeeds, and the HRESULT itself is returned as
            // the result.
            if (hr::Succeeded(result)) mute = on ? 1 : 0;
            return static_cast<int>(result);
        });
    });
}

int SetMicMute(const platform::Platform& api, DeviceState& state, int mute) {
    if (!OnCoreAudio(state)) return MixerSwitch(api, state, MixerKind::SetMute, mute);
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        return EndpointVolumeCall(audio, endpoint, [&](Handle volume) {
            return static_cast<int>(audio.SetMute(volume, mute != 0));
        });
    });
}

int GetMicBoost(const platform::Platform& api, DeviceState& state, int& boost) {
    // Boost is the mux control on the mixer path and automatic gain control on Core Audio.
    if (!OnCoreAudio(state)) return MixerSwitch(api, state, MixerKind::GetBoost, boost);
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        return AutoGainCall(audio, endpoint, [&](Handle agc) {
            bool on = false;
            HResult result = audio.GetAgcEnabled(agc, on);
            if (hr::Succeeded(result)) boost = on ? 1 : 0;
            return result;
        });
    });
}

int SetMicBoost(const platform::Platform& api, DeviceState& state, int boost) {
    if (!OnCoreAudio(state)) return MixerSwitch(api, state, MixerKind::SetBoost, boost);
    return OnEndpoint(api, state, [&](AudioEndpoints& audio, Handle endpoint) {
        // The HRESULT of the AGC call passes back through AutoGainCall as the result.
        return AutoGainCall(audio, endpoint,
                            [&](Handle agc) { return audio.SetAgcEnabled(agc, boost != 0); });
    });
}

}  // namespace panel::device
