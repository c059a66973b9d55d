// The start-up sequence, run once inside the main window's constructor: the per-user choices,
// icon, hint and title, the menus, language, outline and skin, the device and its state, the
// sound defaults and profiles, the microphone, the device notifications and the first page.
#include "foundation/audio_config.h"
#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "panel/device/audio_endpoint.h"
#include "panel/device/ext_channel.h"
#include "panel/device/hid_channel.h"
#include "panel/device/level_capture.h"
#include "panel/frame/device_presence.h"
#include "panel/frame/main_form.h"
#include "panel/model/program_config.h"
#include "panel/shell/pages.h"
#include "panel/shell/start_appearance.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/profiles.h"
#include "panel/sound/sound_startup.h"
#include "panel/sound/speaker_stage.h"

namespace panel::frame {
namespace {

// Texts read at start are held in 32-character buffers.
constexpr std::size_t kShortLimit = 31;

}  // namespace

void TAudioMainForm::StartUp() {
    MainFormState& s = state_;
    // 1. The drag state starts cleared (the other fields have their initial values).
    s.Dragging = 0;
    s.PressedControl = nullptr;
    s.PressPoint = {};
    s.StartLeft = s.StartTop = 0;
    s.DragKind = DragTarget::None;

    // 2. The per-user folder and the stored language and skin.
    s.UserFolder = Bounded(s.Config.InstallFolderName, kNameLimit);
    shell::ReadStartChoices(*this);

    // 3. The application's icon, and the tray's from the same file.
    const std::wstring icon = s.AppFolder + s.Config.InstallIconFileName;
    if (!s.Config.InstallIconFileName.empty() && api_.files.GetAttributes(icon)) {
        App().SetIcon(GetBackend().LoadPicture(icon));
        (void)ImageList->AddIcon(GetBackend().LoadPicture(icon));
        TrayIcon->SetIconIndex(1);
    }
    // 4. and 5. Tray hint and application title.
    TrayIcon->SetHint(
        Bounded(model::ProgramConfigValue(*this, L"TrayIconHint", L"HintName"), kShortLimit));
    App().SetTitle(Bounded(s.Config.InstallAppTitle, kShortLimit));
    // 6. The skin coordinate variant and the default-profile switch.
    s.OldVersion = foundation::LenientToInt(
        Bounded(model::ProgramConfigValue(*this, L"Version", L"OldVersion"), kShortLimit));
    s.DefaultIni = foundation::LenientToInt(
        Bounded(model::ProgramConfigValue(*this, L"Version", L"DefaultIni"), kShortLimit));

    // 7. to 10. Menus, language, outline (a bad RegionCut ends the construction) and skin.
    shell::StartAppearance(*this);
    startTrace_.Done(L"Appearance");

    // 11. and 12. The supported device and its HID interface, kept open.
    TakeDeviceIds(s, FindSupportedDevice(*this));
    s.Device.HidDevice = device::HidOpen(api_.hid, s.Device.VendorId, s.Device.ProductId);

    // 13. The device state.
    DeviceStateKind kind = DeviceStateKind::Inactive;
    if (s.Device.HidDevice) {
        kind = device::ProbeExtension(api_, s.Device, s.Device.VendorId, s.Device.ProductId) == 0
                   ? DeviceStateKind::Active
                   : DeviceStateKind::NoDriver;
    }
    s.DeviceActive = kind == DeviceStateKind::Active ? 1 : 0;
    s.Device.SyncOn = s.DeviceActive;
    ShowDeviceState(*this, kind);
    startTrace_.Done(L"Device");

    // 14. to 16. EQ defaults, the default profile, the 3D defaults and the effect.
    sound::InitEqDefaults(*this);
    if (s.DefaultIni == 1) (void)sound::LoadDefaultProfile(*this);
    sound::InitThreeDAndEffect(*this);

    // 17. The speaker parameters from the pictures.
    device::SpeakerBlock block{};
    sound::ComputeSpeakerParameters(*this, s.Speakers, block);

    // 18. The driver's state and the microphone, with an active device only.
    if (s.DeviceActive == 1) {
        std::uint32_t status = 0;
        (void)device::ExtQueryStatus(api_, s.Device, status);
        (void)device::ExtSetVirtual(api_, s.Device, 0, block);
        std::uint32_t word = 0;
        (void)device::ExtControlWord(api_, s.Device, 0, word);
        device::ClearMicState(s.Device, s.MicBoost, s.MicMute);
        ReadBackMicrophone(*this);
    }

    // 19. The default speaker layout, sent.
    (void)sound::ResetStageLayout(*this);
    startTrace_.Done(L"Sound");

    // 20. Device-interface notifications of every class for this window (never unregistered;
    // without them the panel does not follow hot-plug).
    s.DeviceNotify = api_.deviceList.RegisterInterfaceNotification(
        Handle(), platform::DeviceInterfaceFilter{}, platform::device_notify::kAllInterfaceClasses);

    // 21. and 22. The last state, then the endpoint is let go.
    (void)sound::LoadLastProfile(*this);
    s.Device.MicEndpoint.reset();

    // 23. The first page.
    if (auto* bee = Find<ui::TImage>(*this, L"BeeImage")) bee->Hide();
    shell::ShowPage(*this, 1);
    // Its pictures are decoded while the window is made and mapped, not in its first paint.
    DecodeShownPicturesAhead();
    startTrace_.Done(L"FirstPage");
}

}  // namespace panel::frame
