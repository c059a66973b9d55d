// The state the control panel's main window owns besides its components: process and
// configuration state, the device state, and the sound, page and drag state the sound model
// and the window shell work on. Fields not set here start at zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/audio_config.h"
#include "panel/device/device_state.h"
#include "panel/geometry/skin_records.h"
#include "panel/model/caption_records.h"
#include "platform/types.h"
#include "ui/geometry.h"

namespace ui {
class TControl;
}

namespace panel::model {

// Texts held in 128-character buffers (folder and skin names) keep at most 127 characters.
inline constexpr std::size_t kNameLimit = 127;
// Texts held in 212-character buffers (device status captions).
inline constexpr std::size_t kStatusLimit = 211;

// The three device states.
enum class DeviceStateKind { Inactive, NoDriver, Active };

// What a drag moves (none outside a drag); the values are the drag kinds 0 .. 4.
enum class DragTarget { None = 0, EqKnob = 1, MicKnob = 2, Speaker = 3, ThreeDKnob = 4 };

// A speaker's kept position on the stage: angle in radians counter-clockwise from the
// positive x axis (y up), distance from the centre in pixels.
struct SpeakerRecord {
    float angle = 0;
    double distance = 0;
};

struct MainFormState {
    // Process and configuration.
    std::wstring AppFolder;  // folder of the running program, trailing backslash
    foundation::AUDIO_CONFIG_DEFINE Config;
    std::uint32_t ExitMessage = 0;
    std::wstring UserFolder;
    std::wstring LanguageName;
    std::wstring SkinName;
    int OldVersion = 0;
    int DefaultIni = 0;
    int LanguageCount = 0;
    int SkinCount = 0;
    // The sound profile file last loaded or saved in this run (a Load or Save of the window's
    // menu, "-profile", the tray menu), as it was named; empty before the first. The tray
    // menu checks it.
    std::wstring CurrentProfile;

    // Device: IDs, the kept HID handle, SyncOn, OsClass, MicEndpoint and WaveIn live in Device.
    device::DeviceState Device;
    int DeviceActive = 0;
    // Which of the three states the status row shows (set with it): captions re-applied after
    // a language or skin change follow it.
    DeviceStateKind DeviceKind = DeviceStateKind::Inactive;
    platform::Handle DeviceNotify = 0;
    std::wstring StatusActive;
    std::wstring StatusNoDriver;
    std::wstring StatusInactive;

    // Sound settings.
    int EqEnable = 0;
    int ThreeDEnable = 0;
    int FbmOn = 1;
    int CurrentPreset = 1;
    // Link modes of the 3D alpha and beta knobs: -1 never chosen, 0 Indep, 1 Dep, 2 Inv.
    int AlphaLinkMode = -1;
    int BetaLinkMode = -1;
    int CurrentEffect = 1;  // 1 Nothing .. 5 StoneGallery
    int MicBoost = 0;
    int MicMute = 0;
    unsigned MicGainPercent = 0;
    int LedOn = 1;
    // Knob offsets from the top of the EQ travel, per preset (1..4 at 0..3) and band.
    std::array<std::array<int, 5>, 4> SliderOffsets{};
    // The slider and stage geometry (knob tops and travels, meter length, stage centre and
    // radius; OldVersion shift applied) is the skin's: Skin.geometry. The 3D knobs use the
    // fixed top 105 and the EQ travel.

    // Virtual 7.1 speaker stage: the enable, the four motion flags (at most one set), the
    // radius before the last skin change and the kept speaker records in block order L, R, C,
    // SUB, LS, RS, LB, RB.
    int Virtual7ch1Enable = 0;
    int RotateCW = 0;
    int RotateCCW = 0;
    int NarrowOn = 0;
    int EnlargeOn = 0;
    double PreviousRadius = 1;
    std::array<SpeakerRecord, 8> Speakers{};
    // The test beep: the bee's angle and circle radius, and the speakers' kept records saved
    // while the test runs.
    float BeeAngle = 0;
    double BeeDistance = 0;
    std::array<SpeakerRecord, 8> SavedSpeakers{};

    // Pages.
    int CurrentPage = 1;
    // The current skin's picture records and geometry, the current language's captions.
    geometry::SkinRecords Skin;
    LanguageRecords Language;

    // Knob and speaker dragging.
    int Dragging = 0;
    ui::Point PressPoint;
    ui::TControl* PressedControl = nullptr;
    int StartLeft = 0;
    int StartTop = 0;
    DragTarget DragKind = DragTarget::None;
};

// A text cut to what its buffer holds.
inline std::wstring Bounded(const std::wstring& text, std::size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

}  // namespace panel::model
