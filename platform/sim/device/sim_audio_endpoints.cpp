/*
 * Simulates the Windows audio endpoint and device-topology calls over the virtual microphones that
 * capture_ reports as present. Every object handed out is a handle from handles_, mapped in
 * objects_ to its kind, microphone, adapter flag and subunit index. Each call first validates its
 * handle, then lets Fails(name) make it fail, then acts. Walking endpoint, topology, connector,
 * the connected adapter id through GetDevice, adapter topology, subunit and part leads to the
 * automatic gain control.
 */
#include "platform/sim/device/sim_audio_endpoints.h"

#include <algorithm>
#include <cmath>

namespace platform::sim {

Handle SimAudioEndpoints::New(Kind kind, VirtualMicrophone* mic, bool adapter,
                              std::uint32_t index) {
    Handle h = handles_.Open();
    objects_[h] = Object{kind, mic, adapter, index};
    return h;
}

// Returns null when the handle is unknown, of another kind, or its microphone is no longer among
// capture_.Present(); callers turn that into kInvalidArg. Objects without a microphone, such as
// the enumerator, skip the presence check.
SimAudioEndpoints::Object* SimAudioEndpoints::Get(Handle handle, Kind kind) {
    auto it = objects_.find(handle);
    if (it == objects_.end() || it->second.kind != kind) return nullptr;
    if (it->second.mic != nullptr) {
        auto present = capture_.Present();
        if (std::find(present.begin(), present.end(), it->second.mic) == present.end())
            return nullptr;  // the device went away under the object
    }
    return &it->second;
}

std::vector<CaptureDeviceInfo> SimAudioEndpoints::CaptureDevices() {
    std::vector<CaptureDeviceInfo> devices;
    if (Fails("CaptureDevices")) return devices;
    for (VirtualMicrophone* mic : capture_.Present())
        devices.push_back({mic->interfacePath, mic->description});
    return devices;
}

// Counts nested initialisations as CoInitialize does: the first gives S_OK, each later one
// S_FALSE.
HResult SimAudioEndpoints::ComInitialize() {
    ++comDepth_;
    return comDepth_ == 1 ? hr::kOk : hr::kFalse;
}

void SimAudioEndpoints::ComUninitialize() {
    // Never drops below zero, so an extra uninitialise is harmless.
    if (comDepth_ > 0) --comDepth_;
}

void SimAudioEndpoints::Release(Handle object) {
    // An unknown or already released handle is ignored, so a double release closes its handle only
    // once.
    if (objects_.erase(object) == 0) return;
    handles_.Close(object);
    // Releases made while COM is not initialised are counted in releasesOutsideCom_.
    if (comDepth_ == 0) ++releasesOutsideCom_;
}

HResult SimAudioEndpoints::CreateEnumerator(Handle& enumerator) {
    enumerator = 0;
    if (comDepth_ == 0) return hr::kNotInitialized;
    if (Fails("CreateEnumerator")) return hr::kClassNotRegistered;
    enumerator = New(Kind::Enumerator, nullptr);
    return hr::kOk;
}

HResult SimAudioEndpoints::ActiveCaptureEndpoints(Handle enumerator,
                                                  std::vector<Handle>& endpoints) {
    endpoints.clear();
    if (Get(enumerator, Kind::Enumerator) == nullptr) return hr::kInvalidArg;
    if (Fails("ActiveCaptureEndpoints")) return hr::kFail;
    // Only present microphones marked active get an endpoint, each a fresh handle the caller must
    // release.
    for (VirtualMicrophone* mic : capture_.Present())
        if (mic->active) endpoints.push_back(New(Kind::Endpoint, mic));
    return hr::kOk;
}

HResult SimAudioEndpoints::GetDevice(Handle enumerator, const std::wstring& id, Handle& device) {
    device = 0;
    if (Get(enumerator, Kind::Enumerator) == nullptr) return hr::kInvalidArg;
    if (Fails("GetDevice")) return hr::kFail;
    for (VirtualMicrophone* mic : capture_.Present()) {
        // Per microphone, in Present order, the endpoint id is tried before the adapter topology
        // id; the first match wins, and no match gives kNotFound.
        if (mic->endpointId == id) {
            device = New(Kind::Endpoint, mic);
            return hr::kOk;
        }
        if (mic->adapterTopologyId == id) {
            device = New(Kind::Adapter, mic, true);
            return hr::kOk;
        }
    }
    return hr::kNotFound;
}

HResult SimAudioEndpoints::FriendlyName(Handle device, std::wstring& name) {
    Object* object = Get(device, Kind::Endpoint);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("FriendlyName")) return hr::kFail;
    name = object->mic->friendlyName;
    return hr::kOk;
}

HResult SimAudioEndpoints::ActivateEndpointVolume(Handle device, Handle& volume) {
    volume = 0;
    Object* object = Get(device, Kind::Endpoint);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("ActivateEndpointVolume")) return hr::kNoInterface;
    volume = New(Kind::EndpointVolume, object->mic);
    return hr::kOk;
}

HResult SimAudioEndpoints::GetVolumeStepInfo(Handle volume, std::uint32_t& step,
                                             std::uint32_t& stepCount) {
    Object* object = Get(volume, Kind::EndpointVolume);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("GetVolumeStepInfo")) return hr::kFail;
    step = object->mic->volumeStep;
    stepCount = object->mic->volumeStepCount;
    return hr::kOk;
}

HResult SimAudioEndpoints::SetMasterVolumeLevelScalar(Handle volume, float level) {
    Object* object = Get(volume, Kind::EndpointVolume);
    if (object == nullptr) return hr::kInvalidArg;
    // Out-of-range levels are refused before any injected failure.
    if (level < 0.0f || level > 1.0f) return hr::kInvalidArg;
    if (Fails("SetMasterVolumeLevelScalar")) return hr::kFail;
    VirtualMicrophone& mic = *object->mic;
    mic.volumeScalar = level;
    // The step follows the scalar, rounded to the nearest step: level 0.5 with 11 steps gives
    // lround(0.5 * 10) = 5. With one step or none, the step stays as it was.
    if (mic.volumeStepCount > 1)
        mic.volumeStep = static_cast<std::uint32_t>(std::lround(level * (mic.volumeStepCount - 1)));
    return hr::kOk;
}

HResult SimAudioEndpoints::GetMute(Handle volume, bool& mute) {
    Object* object = Get(volume, Kind::EndpointVolume);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("GetMute")) return hr::kFail;
    mute = object->mic->mute;
    return hr::kOk;
}

HResult SimAudioEndpoints::SetMute(Handle volume, bool mute) {
    Object* object = Get(volume, Kind::EndpointVolume);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("SetMute")) return hr::kFail;
    bool changed = object->mic->mute != mute;
    object->mic->mute = mute;
    // S_FALSE means the mute state was already as asked.
    return changed ? hr::kOk : hr::kFalse;
}

HResult SimAudioEndpoints::ActivateTopology(Handle device, Handle& topology) {
    topology = 0;
    Object* object = Get(device, Kind::Endpoint);
    bool adapter = false;
    // An endpoint handle is tried first, then an adapter handle. An adapter handle gives the
    // adapter's topology and uses the other failure name.
    if (object == nullptr) {
        object = Get(device, Kind::Adapter);
        adapter = true;
    }
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails(adapter ? "ActivateAdapterTopology" : "ActivateTopology")) return hr::kNoInterface;
    topology = New(Kind::Topology, object->mic, adapter);
    return hr::kOk;
}

HResult SimAudioEndpoints::GetConnector(Handle topology, std::uint32_t index, Handle& connector) {
    connector = 0;
    Object* object = Get(topology, Kind::Topology);
    if (object == nullptr) return hr::kInvalidArg;
    // Only connector 0 exists; any other index gives kInvalidArg, as an injected failure does.
    if (Fails("GetConnector") || index != 0) return hr::kInvalidArg;
    connector = New(Kind::Connector, object->mic, object->adapter);
    return hr::kOk;
}

HResult SimAudioEndpoints::GetDeviceIdConnectedTo(Handle connector, std::wstring& id) {
    Object* object = Get(connector, Kind::Connector);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("GetDeviceIdConnectedTo")) return hr::kFail;
    // The connector links the two sides: from an endpoint topology it names the adapter topology
    // id, and from the adapter side it names the endpoint id back.
    id = object->adapter ? object->mic->endpointId : object->mic->adapterTopologyId;
    return hr::kOk;
}

HResult SimAudioEndpoints::GetSubunitCount(Handle topology, std::uint32_t& count) {
    Object* object = Get(topology, Kind::Topology);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("GetSubunitCount")) return hr::kFail;
    // Only the adapter side has subunits; an endpoint topology reports 0.
    count = object->adapter ? object->mic->subunitCount : 0;
    return hr::kOk;
}

HResult SimAudioEndpoints::GetSubunit(Handle topology, std::uint32_t index, Handle& subunit) {
    subunit = 0;
    Object* object = Get(topology, Kind::Topology);
    if (object == nullptr) return hr::kInvalidArg;
    // Checks the index against subunitCount: with 3 subunits, indexes 0 to 2 are valid.
    if (!object->adapter || index >= object->mic->subunitCount) return hr::kInvalidArg;
    if (Fails("GetSubunit")) return hr::kFail;
    subunit = New(Kind::Subunit, object->mic, true, index);
    return hr::kOk;
}

HResult SimAudioEndpoints::QueryPart(Handle subunit, Handle& part) {
    part = 0;
    Object* object = Get(subunit, Kind::Subunit);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("QueryPart")) return hr::kNoInterface;
    // The part keeps the subunit's index, which ActivateAutoGainControl compares with agcSubunit.
    part = New(Kind::Part, object->mic, true, object->index);
    return hr::kOk;
}

HResult SimAudioEndpoints::ActivateAutoGainControl(Handle part, Handle& agc) {
    agc = 0;
    Object* object = Get(part, Kind::Part);
    if (object == nullptr) return hr::kInvalidArg;
    // A negative agcSubunit means no part has the control; otherwise only the part at that index
    // does. With agcSubunit 2, the part at index 2 succeeds and the others get kNoInterface.
    if (object->mic->agcSubunit < 0 ||
        object->index != static_cast<std::uint32_t>(object->mic->agcSubunit))
        return hr::kNoInterface;
    agc = New(Kind::Agc, object->mic, true, object->index);
    return hr::kOk;
}

HResult SimAudioEndpoints::GetAgcEnabled(Handle agc, bool& enabled) {
    Object* object = Get(agc, Kind::Agc);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("GetAgcEnabled")) return hr::kFail;
    enabled = object->mic->agcEnabled;
    return hr::kOk;
}

HResult SimAudioEndpoints::SetAgcEnabled(Handle agc, bool enabled) {
    Object* object = Get(agc, Kind::Agc);
    if (object == nullptr) return hr::kInvalidArg;
    if (Fails("SetAgcEnabled")) return hr::kFail;
    object->mic->agcEnabled = enabled;
    return hr::kOk;
}

}  // namespace platform::sim
