// Device arrivals and removals (WM_DEVICECHANGE): the device found, held and shown, or let go.
#include <optional>

#include "panel/device/audio_endpoint.h"
#include "panel/device/device_change.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/device/level_capture.h"
#include "panel/frame/device_presence.h"
#include "panel/frame/main_form.h"
#include "panel/geometry/skin_keys.h"
#include "panel/shell/pages.h"
#include "panel/sound/effects_mic_led.h"

namespace panel::frame {

// WM_DEVICECHANGE: arrivals and removals of device interfaces, then the messages waiting.
void TAudioMainForm::DeviceChange(ui::Message& message) {
    hidCache_.Forget();  // the remembered interface may be gone or no longer the first
    const std::optional<device::DeviceChangeRecord> record =
        device::ReadDeviceChangeRecord(message.lParam, kDeviceIdLimit);
    if (record && record->deviceType == device::dbt::kDevTypDeviceInterface) {
        if (message.wParam == device::dbt::kDeviceArrival) OnDeviceArrival(*record);
        if (message.wParam == device::dbt::kDeviceRemoveComplete) OnDeviceRemoval(*record);
    }
    App().ProcessMessages();
    ui::TForm::Dispatch(message);
    message.result = 1;  // grant every request
}

void TAudioMainForm::OnDeviceArrival(const device::DeviceChangeRecord&) {
    MainFormState& s = state_;
    api_.system.DebugOutput(L"DeviceArrival1");
    if (s.Device.HidDevice) return;  // a device is held already
    api_.system.DebugOutput(L"DeviceArrival2");
    const std::wstring found = FindSupportedDevice(*this);
    if (found.empty()) return;
    TakeDeviceIds(s, found);
    s.Device.HidDevice = device::HidOpen(api_.hid, s.Device.VendorId, s.Device.ProductId);
    if (!s.Device.HidDevice) {
        ShowDeviceState(*this, DeviceStateKind::Inactive);
    } else if (device::ProbeExtension(api_, s.Device, s.Device.VendorId, s.Device.ProductId) == 0) {
        s.DeviceActive = 1;
        s.Device.SyncOn = 1;
        (void)sound::SetLed(*this);
        ShowDeviceState(*this, DeviceStateKind::Active);
        api_.system.DebugOutput(L"DeviceArrival drivein");
    } else {
        s.DeviceActive = 0;
        s.Device.SyncOn = 0;
        s.Device.HidDevice.reset();  // the next arrival tries again
        ShowDeviceState(*this, DeviceStateKind::NoDriver);
        api_.system.DebugOutput(L"DeviceArrival undrive");
    }
    // No device held: the interface handles the cache took back are closed too.
    if (!s.Device.HidDevice) hidCache_.Forget();
    if (s.DeviceActive == 1) {
        api_.system.Sleep(100);
        ReadBackMicrophone(*this);
        std::uint32_t status = 0;
        (void)device::ExtQueryStatus(api_, s.Device, status);
        (void)device::ExtSetVirtual(api_, s.Device, 0, device::SpeakerBlock{});
        std::uint32_t word = 0;
        (void)device::ExtControlWord(api_, s.Device, 0, word);
        // Reading the microphone back drew its switches whatever the page: the current page
        // is shown again, and on the Mic page its level meter records again.
        shell::ShowPage(*this, s.CurrentPage);
        if (s.CurrentPage == geometry::kPageMic)
            device::StartLevelCapture(api_.waveIn, s.Device, Handle());
    }
    UpdateMotionTimer();
}

void TAudioMainForm::OnDeviceRemoval(const device::DeviceChangeRecord& record) {
    MainFormState& s = state_;
    if (record.classGuid.ToString() != device::kHidInterfaceClass.ToString()) return;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    MainFormState parsed;
    TakeDeviceIds(parsed, record.path);
    vendorId = parsed.Device.VendorId;
    productId = parsed.Device.ProductId;
    if (vendorId != s.Device.VendorId || productId != s.Device.ProductId) return;
    s.DeviceActive = 0;
    s.Device.SyncOn = 0;
    ShowDeviceState(*this, DeviceStateKind::Inactive);
    if (s.Device.HidDevice) {
        s.Device.HidDevice.reset();
        s.Device.MicEndpoint.reset();
        // The running level capture is stopped and closed rather than left to the driver.
        device::StopLevelCapture(api_.waveIn, s.Device);
    }
    UpdateMotionTimer();
}

}  // namespace panel::frame
