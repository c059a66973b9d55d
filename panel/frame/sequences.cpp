// The main window's run-time sequences: shutdown, the animation timer, device changes and
// the level meter's data, and knob and speaker dragging.
#include <algorithm>
#include <optional>

#include "panel/device/audio_endpoint.h"
#include "panel/device/device_change.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/device/level_capture.h"
#include "panel/frame/device_presence.h"
#include "panel/frame/main_form.h"
#include "panel/geometry/skin_keys.h"
#include "panel/geometry/speaker_math.h"
#include "panel/shell/pages.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/knob_moves.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_controls.h"
#include "panel/sound/sound_startup.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {

// Shutdown: the last state saved first, then the device left neutral.
void TAudioMainForm::ShutDown() {
    MainFormState& s = state_;
    Timer->SetEnabled(false);
    (void)sound::SaveLastProfile(*this);
    if (auto* player = Find<ui::TMediaPlayer>(*this, L"MediaPlayer")) player->Close();
    sound::ReturnToNeutral(*this);
    device::HidHandle fresh = device::HidOpen(api_.hid, s.Device.VendorId, s.Device.ProductId);
    if (fresh) {
        (void)device::HidWriteRegister(api_.hid, fresh.get(), 0x100, 0);
        (void)device::ExtSetEffect(api_, s.Device, 0);
        s.Virtual7ch1Enable = 0;
        (void)sound::ResetStageLayout(*this);
        (void)device::HidCommit(api_.hid, fresh.get());
        fresh.reset();
        s.Device.HidDevice.reset();
    }
    // A level capture still running (the Mic page shown at exit) is stopped and closed.
    device::StopLevelCapture(api_.waveIn, s.Device);
    hidCache_.Forget();  // the HID handles kept between writes are closed too
}

bool TAudioMainForm::AnimationWanted() const {
    const MainFormState& s = state_;
    return s.DeviceActive == 1 &&
           (s.RotateCW == 1 || s.RotateCCW == 1 || s.NarrowOn == 1 || s.EnlargeOn == 1);
}

// A tick without a motion flag (or without an active device) does nothing, so the timer runs
// only while one is set: the panel does not wake the processor while nothing moves.
void TAudioMainForm::UpdateMotionTimer() {
    const bool wanted = AnimationWanted();
    if (Timer->Enabled() != wanted) Timer->SetEnabled(wanted);
}

void TAudioMainForm::TimerTimer(ui::TComponent&) {
    sound::StepSpeakerAnimation(*this);
    UpdateMotionTimer();
}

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

// A filled level-capture buffer: the meter follows it, then the inherited dispatcher runs.
void TAudioMainForm::WaveInData(ui::Message& message) {
    const auto capture = static_cast<platform::Handle>(message.wParam);
    const auto header = static_cast<std::uintptr_t>(message.lParam);
    const ui::PaintBatch repaintOnce(*this);
    if (std::optional<int> width = device::OnLevelData(api_.waveIn, state_.Device, capture, header,
                                                       state_.Skin.geometry.micProgressLength))
        MicProgressImage->SetWidth(*width);
    ui::TForm::Dispatch(message);
}

namespace {

enum class DragGroup { None, EqKnob, EqBar, ThreeDKnob, MicKnob, MicBar, Speaker };

constexpr const wchar_t* kEqBars[] = {L"EQ60HzBarImage", L"EQ300HzBarImage", L"EQ1200HzBarImage",
                                      L"EQ3600HzBarImage", L"EQ12000HzBarImage"};

template <class Names>
bool Named(const Names& names, const std::wstring& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const wchar_t* n) { return name == n; });
}

// The groups in the order a press tests them. A bar's lower part (drawn over the bar from its
// top down to the knob) belongs to the bar: a press on it is a press on the bar.
DragGroup GroupOf(const std::wstring& name) {
    if (Named(sound::kBandKnobs, name)) return DragGroup::EqKnob;
    if (Named(kEqBars, name) || Named(sound::kBandBars, name)) return DragGroup::EqBar;
    if (Named(sound::kThreeDKnobs, name)) return DragGroup::ThreeDKnob;
    if (name == L"MicSliderImage") return DragGroup::MicKnob;
    if (name == L"MicBarImage" || name == L"MicBarDownImage") return DragGroup::MicBar;
    if (Named(geometry::kSpeakerImages, name)) return DragGroup::Speaker;
    return DragGroup::None;
}

// The EQ bar a press on `image` (the bar or its lower part) is meant for.
ui::TImage* EqBarOf(TAudioMainForm& form, ui::TImage& image) {
    for (std::size_t band = 0; band < sound::kBandBars.size(); ++band) {
        if (image.Name() == sound::kBandBars[band]) return Find<ui::TImage>(form, kEqBars[band]);
    }
    return &image;
}

}  // namespace

// A left press anywhere in the application: the picture of the main window under the cursor
// starts a drag, or makes its knob jump.
void TAudioMainForm::BeginDrag() {
    MainFormState& s = state_;
    s.PressPoint = App().CursorPos();
    const ui::Point client = ScreenToClient(s.PressPoint);
    s.PressedControl = ControlAtPos(client, true, false, true);
    auto* image = dynamic_cast<ui::TImage*>(s.PressedControl);
    if (image == nullptr) return;
    const DragGroup group = GroupOf(image->Name());
    if (group == DragGroup::None) return;
    if (s.DeviceActive == 0) {
        shell::ShowWarning(*this);
        if (group == DragGroup::EqKnob || group == DragGroup::EqBar) App().ProcessMessages();
        return;
    }
    switch (group) {
        case DragGroup::EqKnob:
            s.DragKind = DragTarget::EqKnob;
            break;
        case DragGroup::EqBar:
            if (ui::TImage* bar = EqBarOf(*this, *image))
                sound::JumpBandKnob(*this, *bar, client.y);
            return;
        case DragGroup::ThreeDKnob:
            s.DragKind = DragTarget::ThreeDKnob;
            break;
        case DragGroup::MicKnob:
            s.DragKind = DragTarget::MicKnob;
            break;
        case DragGroup::MicBar:
            sound::JumpMicKnob(*this, client.y);
            return;
        case DragGroup::Speaker:
            s.DragKind = DragTarget::Speaker;
            break;
        case DragGroup::None:
            return;
    }
    s.Dragging = 1;
    s.StartLeft = image->Left();
    s.StartTop = image->Top();
}

// A mouse move while dragging: the picture follows the cursor's travel since the press.
void TAudioMainForm::ContinueDrag() {
    MainFormState& s = state_;
    if (s.Dragging != 1 || s.PressedControl == nullptr) return;
    auto* image = dynamic_cast<ui::TImage*>(s.PressedControl);
    if (image == nullptr) return;
    const ui::Point cursor = App().CursorPos();
    const int left = s.StartLeft + (cursor.x - s.PressPoint.x);
    const int top = s.StartTop + (cursor.y - s.PressPoint.y);
    switch (s.DragKind) {
        case DragTarget::EqKnob:
            sound::MoveBandKnob(*this, *image, top);
            break;
        case DragTarget::ThreeDKnob:
            sound::MoveThreeDKnob(*this, *image, top);
            break;
        case DragTarget::MicKnob:
            sound::MoveMicKnob(*this, top);
            break;
        case DragTarget::Speaker:
            sound::MoveSpeaker(*this, *image, left, top);
            break;
        case DragTarget::None:
            break;
    }
}

// The release ends the drag; the setting stays as the last move left it.
void TAudioMainForm::EndDrag() {
    state_.Dragging = 0;
    state_.PressedControl = nullptr;
}

}  // namespace panel::frame
