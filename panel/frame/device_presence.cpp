/*
 * Finds the supported USB audio device, turns its ID into vendor and product numbers, re-reads the
 * microphone's settings and shows the device's status on the main window. TakeDeviceIds stores the
 * VendorId and ProductId in the shared MainFormState. ReadBackMicrophone then uses those two
 * numbers to look up the capture endpoint. ShowDeviceState records the kind in that same state
 * before it draws the label and the indicators.
 */
#include "panel/frame/device_presence.h"

#include "foundation/audio_config.h"
#include "foundation/device_id_group.h"
#include "foundation/profile_values.h"
#include "panel/device/audio_endpoint.h"
#include "panel/device/level_capture.h"
#include "panel/frame/main_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/toggles.h"

namespace panel::frame {

std::wstring FindSupportedDevice(TAudioMainForm& form) {
    platform::Platform& api = form.Api();
    // The load's result is ignored, so the search runs whether or not the group loaded.
    foundation::CDeviceIdMgr group(api);
    (void)group.LoadGroup(form.State().AppFolder + foundation::kAudioConfigFileName,
                          foundation::kUsbGroupSection);
    std::wstring found;
    if (!foundation::FindPresentDevice(api.deviceList, platform::devclass::kAudioInterface,
                                       kReferenceDeviceId, group, &found,
                                       foundation::DeviceSearch::InterfaceClass))
        return {};
    // The ID is cut to kDeviceIdLimit (255) characters, which fits the 256-character buffer the
    // IDs are parsed from.
    return Bounded(found, kDeviceIdLimit);
}

void TakeDeviceIds(MainFormState& state, const std::wstring& deviceId) {
    foundation::ParseVidPid(Bounded(deviceId, kDeviceIdLimit), state.Device.VendorId,
                            state.Device.ProductId);
}

void ReadBackMicrophone(TAudioMainForm& form) {
    platform::Platform& api = form.Api();
    device::DeviceState& d = form.State().Device;
    d.MicEndpoint = device::FindCaptureEndpoint(api.audioEndpoints, d.VendorId, d.ProductId);
    // Only on the Vista OS class does a missing capture endpoint skip the read-back. On the other
    // classes the level capture runs even without an endpoint.
    if (!d.MicEndpoint && d.OsClass == device::kOsClassVista) return;
    // The gain and the switches are shown between the start and the stop, so the capture is open
    // only for this read-back.
    device::StartLevelCapture(api.waveIn, d, form.Handle());
    sound::ShowMicGain(form);
    sound::ShowMicSwitches(form);
    device::StopLevelCapture(api.waveIn, d);
}

void ShowDeviceState(TAudioMainForm& form, DeviceStateKind kind) {
    MainFormState& s = form.State();
    s.DeviceKind = kind;
    // Inactive is the default, so any kind other than Active or NoDriver gets the inactive key and
    // text.
    const wchar_t* key = L"LabelUnactive";
    const std::wstring* text = &s.StatusInactive;
    if (kind == DeviceStateKind::Active) {
        key = L"LabelActive";
        text = &s.StatusActive;
    } else if (kind == DeviceStateKind::NoDriver) {
        key = L"LabelUnDriver";
        text = &s.StatusNoDriver;
    }
    // A caption record for the key sets the label through the language's record. Without one, the
    // state's own status text is set and the label is shown directly.
    auto it = s.Language.captions.find(std::wstring_view(key));
    if (it != s.Language.captions.end()) {
        shell::ApplyCaptionRecord(form, it->second, *form.DeviceActiveLabel, true);
    } else {
        form.DeviceActiveLabel->SetCaption(*text);
        form.DeviceActiveLabel->Show();
    }
    sound::ShowDeviceIndicators(form);
}

}  // namespace panel::frame
