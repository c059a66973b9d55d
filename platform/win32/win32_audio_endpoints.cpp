/*
 * Implements the Core Audio side of the audio port: each method takes Handles that are raw COM
 * interface pointers, calls one interface method and returns the HRESULT as HResult. A method that
 * hands out an object stores a pointer holding one reference, or 0 on failure, and that reference
 * is given back through Release. The calls follow a chain: enumerator, then device, then endpoint
 * volume or topology, then connector or subunit, then part, then auto gain control. Each Handle
 * must therefore come from the step before it. CaptureDevices stands apart: it lists DirectSound
 * capture devices and looks up each one's interface path through the DirectSound private property
 * set.
 */
#include "platform/win32/win32_audio_endpoints.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#include <dsconf.h>
#include <endpointvolume.h>
#include <devicetopology.h>
#include <mmdeviceapi.h>
#include <objbase.h>
#include <propidl.h>
// clang-format on

#include "platform/win32/com_ref.h"
#include "platform/win32/native.h"

namespace platform::win32 {

namespace {

// Identities spelled out here, so that no import library has to carry them.
constexpr GUID kClsidMMDeviceEnumerator = {
    0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};
constexpr GUID kIidMMDeviceEnumerator = {
    0xA95664D2, 0x9614, 0x4F35, {0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6}};
constexpr GUID kIidAudioEndpointVolume = {
    0x5CDF2C82, 0x841E, 0x4546, {0x97, 0x22, 0x0C, 0xF7, 0x40, 0x78, 0x22, 0x9A}};
constexpr GUID kIidDeviceTopology = {
    0x2A07407E, 0x6497, 0x4A18, {0x97, 0x87, 0x32, 0xF7, 0x9B, 0xD0, 0xD9, 0x8F}};
constexpr GUID kIidPart = {
    0xAE2DE0E4, 0x5BCA, 0x4F2D, {0xAA, 0x46, 0x5D, 0x13, 0xF8, 0xFD, 0xB3, 0xA9}};
constexpr GUID kIidAudioAutoGainControl = {
    0x85401FD4, 0x6DE4, 0x4B9D, {0x98, 0x69, 0x2D, 0x67, 0x53, 0xA8, 0x2F, 0x3C}};
constexpr PROPERTYKEY kFriendlyName = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};
constexpr GUID kClsidDirectSoundPrivate = {
    0x11AB3EC0, 0x25EC, 0x11D1, {0xA4, 0xD8, 0x00, 0xC0, 0x4F, 0xC2, 0x8A, 0xCA}};
constexpr GUID kPropsetDirectSoundDevice = {
    0x84624F82, 0x25EC, 0x11D1, {0xA4, 0xD8, 0x00, 0xC0, 0x4F, 0xC2, 0x8A, 0xCA}};
constexpr GUID kIidClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidKsPropertySet = {
    0x31EFAC30, 0x515C, 0x11D0, {0xA9, 0xAA, 0x00, 0xAA, 0x00, 0x61, 0xBE, 0x93}};

// IAudioAutoGainControl as Windows lays out its vtable (the mingw-w64 header gets the two
// methods wrong).
struct AutoGainControl : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetEnabled(BOOL* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEnabled(BOOL enable, LPCGUID eventContext) = 0;
};

// Every method below returns through this conversion of the HRESULT to the port's HResult.
HResult Result(HRESULT h) {
    return static_cast<HResult>(h);
}

// One DirectSound capture device as the enumeration callback reports it, held until the property
// set is open.
struct Enumerated {
    GUID guid;
    std::wstring description;
};

// context is the std::vector<Enumerated> that CaptureDevices passes. Returning TRUE keeps the
// enumeration going, and a null description is stored as an empty string.
BOOL CALLBACK CollectCapture(GUID* guid, LPCWSTR description, LPCWSTR, void* context) {
    // The first entry (null GUID) is the primary capture driver, not a device.
    if (guid != nullptr)
        static_cast<std::vector<Enumerated>*>(context)->push_back(
            {*guid, description != nullptr ? description : L""});
    return TRUE;
}

// The DirectSound private property set, which tells a device's wave-driver interface path.
ComRef<IKsPropertySet> OpenDeviceProperties(HMODULE dsound) {
    // Left empty on each failure below, so the caller gets an empty reference rather than an error
    // code.
    ComRef<IKsPropertySet> properties;
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    // DllGetClassObject is looked up in the given module and called directly; if it is not
    // exported, the empty reference is returned.
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(dsound, "DllGetClassObject")));
    if (get == nullptr) return properties;
    ComRef<IClassFactory> factory;
    if (FAILED(get(kClsidDirectSoundPrivate, kIidClassFactory, factory.put_void())))
        return properties;
    // reset() drops anything CreateInstance may have stored before failing.
    if (FAILED(factory->CreateInstance(nullptr, kIidKsPropertySet, properties.put_void())))
        properties.reset();
    return properties;
}

// Gives the device's wave-driver interface path copied out of the returned record. It gives an
// empty string when there is no property set, the query fails or the driver gives no path.
std::wstring InterfacePath(IKsPropertySet* properties, const GUID& device) {
    if (properties == nullptr) return L"";
    DSPROPERTY_DIRECTSOUNDDEVICE_DESCRIPTION_W_DATA data{};
    data.DeviceId = device;
    ULONG returned = 0;
    HRESULT h =
        properties->Get(kPropsetDirectSoundDevice, DSPROPERTY_DIRECTSOUNDDEVICE_DESCRIPTION_W,
                        nullptr, 0, &data, sizeof data, &returned);
    if (FAILED(h) || data.Interface == nullptr) return L"";
    return data.Interface;
}

}  // namespace

std::vector<CaptureDeviceInfo> Win32AudioEndpoints::CaptureDevices() {
    std::vector<CaptureDeviceInfo> devices;
    std::vector<Enumerated> found;
    // A failed enumeration and an empty list both give an empty result before any property set is
    // opened.
    if (FAILED(DirectSoundCaptureEnumerateW(CollectCapture, &found)) || found.empty())
        return devices;
    // GetModuleHandleW only finds a module already in the process; if dsound.dll is not found,
    // properties stays empty and every device gets an empty interface path.
    HMODULE dsound = GetModuleHandleW(L"dsound.dll");
    ComRef<IKsPropertySet> properties;
    if (dsound != nullptr) properties = OpenDeviceProperties(dsound);
    for (const Enumerated& item : found)
        devices.push_back({InterfacePath(properties.get(), item.guid), item.description});
    return devices;
}

HResult Win32AudioEndpoints::ComInitialize() {
    return Result(EnterComApartment());
}

void Win32AudioEndpoints::ComUninitialize() {
    LeaveComApartment();
}

// Handle 0, which every failed creation below stores, is ignored; any other Handle is taken as an
// IUnknown and loses one reference.
void Win32AudioEndpoints::Release(Handle object) {
    if (object != 0) Native<IUnknown*>(object)->Release();
}

HResult Win32AudioEndpoints::CreateEnumerator(Handle& enumerator) {
    IMMDeviceEnumerator* e = nullptr;
    // On success the Handle holds the reference CoCreateInstance returned; on failure it is 0, so
    // Release ignores it.
    HRESULT h = CoCreateInstance(kClsidMMDeviceEnumerator, nullptr, CLSCTX_ALL,
                                 kIidMMDeviceEnumerator, reinterpret_cast<void**>(&e));
    enumerator = SUCCEEDED(h) ? ToHandle(e) : 0;
    return Result(h);
}

HResult Win32AudioEndpoints::ActiveCaptureEndpoints(Handle enumerator,
                                                    std::vector<Handle>& endpoints) {
    // Cleared first, so after a failure the vector holds only endpoints gathered before it.
    endpoints.clear();
    ComRef<IMMDeviceCollection> collection;
    HRESULT h = Native<IMMDeviceEnumerator*>(enumerator)
                    ->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, collection.put());
    if (FAILED(h)) return Result(h);
    UINT count = 0;
    h = collection->GetCount(&count);
    // A failed GetCount skips the loop and is returned. An Item that fails is skipped, so
    // endpoints can be shorter than count while success is still reported. Each pushed Handle owns
    // one reference for the caller to Release.
    for (UINT i = 0; SUCCEEDED(h) && i < count; ++i) {
        IMMDevice* device = nullptr;
        if (SUCCEEDED(collection->Item(i, &device))) endpoints.push_back(ToHandle(device));
    }
    return Result(h);
}

HResult Win32AudioEndpoints::GetDevice(Handle enumerator, const std::wstring& id, Handle& device) {
    IMMDevice* d = nullptr;
    HRESULT h = Native<IMMDeviceEnumerator*>(enumerator)->GetDevice(id.c_str(), &d);
    device = SUCCEEDED(h) ? ToHandle(d) : 0;
    return Result(h);
}

// name is written only when GetValue succeeds; a value that is not a non-null wide string gives an
// empty name.
HResult Win32AudioEndpoints::FriendlyName(Handle device, std::wstring& name) {
    ComRef<IPropertyStore> store;
    HRESULT h = Native<IMMDevice*>(device)->OpenPropertyStore(STGM_READ, store.put());
    if (FAILED(h)) return Result(h);
    // PropVariantInit makes the PropVariantClear below valid even when GetValue fails, so the
    // value is freed on every path after the store opens.
    PROPVARIANT value;
    PropVariantInit(&value);
    h = store->GetValue(kFriendlyName, &value);
    if (SUCCEEDED(h)) name = value.vt == VT_LPWSTR && value.pwszVal ? value.pwszVal : L"";
    PropVariantClear(&value);
    return Result(h);
}

HResult Win32AudioEndpoints::ActivateEndpointVolume(Handle device, Handle& volume) {
    IAudioEndpointVolume* v = nullptr;
    HRESULT h = Native<IMMDevice*>(device)->Activate(kIidAudioEndpointVolume, CLSCTX_ALL, nullptr,
                                                     reinterpret_cast<void**>(&v));
    volume = SUCCEEDED(h) ? ToHandle(v) : 0;
    return Result(h);
}

HResult Win32AudioEndpoints::GetVolumeStepInfo(Handle volume, std::uint32_t& step,
                                               std::uint32_t& stepCount) {
    // Zeroed so both outputs, which are always written, stay defined when the call fails.
    UINT s = 0, count = 0;
    HRESULT h = Native<IAudioEndpointVolume*>(volume)->GetVolumeStepInfo(&s, &count);
    step = s;
    stepCount = count;
    return Result(h);
}

// level is the scalar the interface takes, 0.0 to 1.0; a null event context is passed with the
// change.
HResult Win32AudioEndpoints::SetMasterVolumeLevelScalar(Handle volume, float level) {
    return Result(
        Native<IAudioEndpointVolume*>(volume)->SetMasterVolumeLevelScalar(level, nullptr));
}

HResult Win32AudioEndpoints::GetMute(Handle volume, bool& mute) {
    BOOL m = FALSE;
    HRESULT h = Native<IAudioEndpointVolume*>(volume)->GetMute(&m);
    mute = m != FALSE;
    return Result(h);
}

HResult Win32AudioEndpoints::SetMute(Handle volume, bool mute) {
    return Result(Native<IAudioEndpointVolume*>(volume)->SetMute(mute ? TRUE : FALSE, nullptr));
}

// Activated from the same device Handle as the endpoint volume; it starts the connector and
// subunit chain.
HResult Win32AudioEndpoints::ActivateTopology(Handle device, Handle& topology) {
    IDeviceTopology* t = nullptr;
    HRESULT h = Native<IMMDevice*>(device)->Activate(kIidDeviceTopology, CLSCTX_ALL, nullptr,
                                                     reinterpret_cast<void**>(&t));
    topology = SUCCEEDED(h) ? ToHandle(t) : 0;
    return Result(h);
}

HResult Win32AudioEndpoints::GetConnector(Handle topology, std::uint32_t index, Handle& connector) {
    IConnector* c = nullptr;
    HRESULT h = Native<IDeviceTopology*>(topology)->GetConnector(index, &c);
    connector = SUCCEEDED(h) ? ToHandle(c) : 0;
    return Result(h);
}

HResult Win32AudioEndpoints::GetDeviceIdConnectedTo(Handle connector, std::wstring& id) {
    LPWSTR text = nullptr;
    // The text comes from the COM task allocator and is freed with CoTaskMemFree whether or not
    // the call succeeded; id keeps its old value on failure.
    HRESULT h = Native<IConnector*>(connector)->GetDeviceIdConnectedTo(&text);
    if (SUCCEEDED(h) && text != nullptr) id = text;
    if (text != nullptr) CoTaskMemFree(text);
    return Result(h);
}

HResult Win32AudioEndpoints::GetSubunitCount(Handle topology, std::uint32_t& count) {
    UINT c = 0;
    HRESULT h = Native<IDeviceTopology*>(topology)->GetSubunitCount(&c);
    count = c;
    return Result(h);
}

HResult Win32AudioEndpoints::GetSubunit(Handle topology, std::uint32_t index, Handle& subunit) {
    ISubUnit* s = nullptr;
    HRESULT h = Native<IDeviceTopology*>(topology)->GetSubunit(index, &s);
    subunit = SUCCEEDED(h) ? ToHandle(s) : 0;
    return Result(h);
}

// A subunit is a part only if it answers QueryInterface for IPart; one that does not gives a
// failure and Handle 0.
HResult Win32AudioEndpoints::QueryPart(Handle subunit, Handle& part) {
    IPart* p = nullptr;
    HRESULT h = Native<ISubUnit*>(subunit)->QueryInterface(kIidPart, reinterpret_cast<void**>(&p));
    part = SUCCEEDED(h) ? ToHandle(p) : 0;
    return Result(h);
}

// The pointer handed out has the local AutoGainControl layout, and GetAgcEnabled and SetAgcEnabled
// cast it back to that type.
HResult Win32AudioEndpoints::ActivateAutoGainControl(Handle part, Handle& agc) {
    AutoGainControl* a = nullptr;
    HRESULT h = Native<IPart*>(part)->Activate(CLSCTX_ALL, kIidAudioAutoGainControl,
                                               reinterpret_cast<void**>(&a));
    agc = SUCCEEDED(h) ? ToHandle(a) : 0;
    return Result(h);
}

HResult Win32AudioEndpoints::GetAgcEnabled(Handle agc, bool& enabled) {
    BOOL e = FALSE;
    HRESULT h = Native<AutoGainControl*>(agc)->GetEnabled(&e);
    // Any nonzero BOOL counts as enabled.
    enabled = e != FALSE;
    return Result(h);
}

HResult Win32AudioEndpoints::SetAgcEnabled(Handle agc, bool enabled) {
    // A null event context, as SetMute passes.
    HRESULT h = Native<AutoGainControl*>(agc)->SetEnabled(enabled ? TRUE : FALSE, nullptr);
    return Result(h);
}

}  // namespace platform::win32
