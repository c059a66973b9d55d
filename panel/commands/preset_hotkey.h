// The optional global hotkey that selects the next EQ preset, set by the user in the per-user
// configuration (foundation::UserConfigPath):
//
//   [Hotkeys]
//   NextPreset=Ctrl+Alt+P
//
// Off when the key is missing, empty or not understood.
#pragma once

#include <optional>
#include <string>

#include "platform/profile_strings.h"

namespace panel::commands {

// Modifiers of RegisterHotKey (MOD_*).
namespace hotkey_mod {
inline constexpr unsigned kAlt = 0x1;
inline constexpr unsigned kCtrl = 0x2;
inline constexpr unsigned kShift = 0x4;
inline constexpr unsigned kWin = 0x8;
}  // namespace hotkey_mod

struct Hotkey {
    unsigned modifiers = 0;  // hotkey_mod bits, at least one
    unsigned key = 0;        // virtual-key code: A..Z, 0..9 or F1..F12
    bool operator==(const Hotkey&) const = default;
};

// "Ctrl+Alt+P": modifiers (Ctrl, Alt, Shift, Win, any case, each once) and one key, joined by
// '+'; none for anything else. A hotkey without a modifier would take a plain key from every
// program, so it is refused.
std::optional<Hotkey> ParseHotkey(const std::wstring& text);

// The next-preset hotkey of the per-user configuration file, none when it is off.
std::optional<Hotkey> ReadNextPresetHotkey(platform::ProfileStrings& profile,
                                           const std::wstring& userConfigFile);

}  // namespace panel::commands
