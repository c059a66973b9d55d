// The state the control panel's main window owns besides its components: process and
// configuration state, the device state, and the sound, page and drag state the other modules
// of the panel work on. Fields not set here start at zero.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/audio_config.h"
#include "panel/device/device_state.h"
#include "platform/types.h"
#include "ui/geometry.h"

namespace ui {
class TControl;
}

namespace panel::frame {

// Texts held in 128-character buffers (folder and skin names) keep at most 127 characters.
inline constexpr std::size_t kNameLimit = 127;
// Texts held in 212-character buffers (device status captions).
inline constexpr std::size_t kStatusLimit = 211;

// The three device states.
enum class DeviceStateKind { Inactive, NoDriver, Active };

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

    // Device: IDs, the kept HID handle, SyncOn, OsClass, MicEndpoint and WaveIn live in Device.
    device::DeviceState Device;
    int DeviceActive = 0;
    platform::Handle DeviceNotify = 0;
    std::wstring StatusActive;
    std::wstring StatusNoDriver;
    std::wstring StatusInactive;

    // Sound settings and pages.
    int EqEnable = 0;
    int ThreeDEnable = 0;
    int Virtual7ch1Enable = 0;
    int MicBoost = 0;
    int MicMute = 0;
    int FbmOn = 0;
    int RotateCW = 0;
    int RotateCCW = 0;
    int EnlargeOn = 0;
    int NarrowOn = 0;
    int CurrentEffect = 0;
    int MicGainPercent = 0;
    int LedOn = 1;
    int CurrentPreset = 1;
    int AlphaLinkMode = -1;
    int BetaLinkMode = -1;
    int CurrentPage = 1;
    double PreviousRadius = 1;
    // Full width of the microphone level meter in pixels, from the skin (0 until one loads).
    int MicProgressLength = 0;

    // Knob and speaker dragging.
    int Dragging = 0;
    ui::Point PressPoint;
    ui::TControl* PressedControl = nullptr;
    int StartLeft = 0;
    int StartTop = 0;
    int DragKind = 0;
};

// A text cut to what its buffer holds.
inline std::wstring Bounded(const std::wstring& text, std::size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

}  // namespace panel::frame
