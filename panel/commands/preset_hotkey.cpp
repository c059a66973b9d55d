/*
 * Turns hotkey text such as "Ctrl+Alt+P" into RegisterHotKey modifier bits and a virtual-key code,
 * and reads that text from the NextPreset entry of the [Hotkeys] section of the per-user
 * configuration. ParseHotkey lowers the text, then takes off one '+'-separated part at a time.
 * Each part before the last must be a modifier not yet seen, and the last part must be a key that
 * KeyOf knows.
 */
#include "panel/commands/preset_hotkey.h"

#include "foundation/profile_values.h"
#include "panel/commands/panel_request.h"

namespace panel::commands {
namespace {

std::optional<unsigned> ModifierOf(const std::wstring& part) {
    if (part == L"ctrl") return hotkey_mod::kCtrl;
    if (part == L"alt") return hotkey_mod::kAlt;
    if (part == L"shift") return hotkey_mod::kShift;
    if (part == L"win") return hotkey_mod::kWin;
    return std::nullopt;
}

std::optional<unsigned> KeyOf(const std::wstring& part) {
    // Letters are the key codes of their capitals.
    if (part.size() == 1 && part[0] >= L'a' && part[0] <= L'z')
        return static_cast<unsigned>(part[0] - L'a' + L'A');
    if (part.size() == 1 && part[0] >= L'0' && part[0] <= L'9')
        return static_cast<unsigned>(part[0]);
    // Function keys: "f12" gives n = 12 and 0x70 + 11 = 0x7B, while "f0", "f13" and any non-digit
    // after the 'f' give none.
    if (part.size() >= 2 && part.size() <= 3 && part[0] == L'f') {
        unsigned n = 0;
        for (std::size_t i = 1; i < part.size(); ++i) {
            if (part[i] < L'0' || part[i] > L'9') return std::nullopt;
            n = n * 10 + static_cast<unsigned>(part[i] - L'0');
        }
        if (n >= 1 && n <= 12) return 0x70 + n - 1;  // VK_F1 ..
    }
    return std::nullopt;
}

}  // namespace

std::optional<Hotkey> ParseHotkey(const std::wstring& text) {
    Hotkey hotkey;
    std::wstring rest = LowerCase(text);
    while (true) {
        const auto plus = rest.find(L'+');
        const std::wstring part = rest.substr(0, plus);
        if (plus == std::wstring::npos) {
            const auto key = KeyOf(part);
            // The last part is the key. "Ctrl+" leaves an empty last part, which KeyOf refuses,
            // and text with no '+' at all is refused for lack of a modifier.
            if (!key || hotkey.modifiers == 0) return std::nullopt;
            hotkey.key = *key;
            return hotkey;
        }
        const auto modifier = ModifierOf(part);
        // A modifier whose bit is already set is refused, so "Ctrl+Ctrl+P" fails.
        if (!modifier || (hotkey.modifiers & *modifier)) return std::nullopt;
        hotkey.modifiers |= *modifier;
        rest = rest.substr(plus + 1);
    }
}

std::optional<Hotkey> ReadNextPresetHotkey(platform::ProfileStrings& profile,
                                           const std::wstring& userConfigFile) {
    // An empty path means there is no file to read, so the hotkey is off without any lookup.
    if (userConfigFile.empty()) return std::nullopt;
    std::wstring text;
    (void)foundation::ReadIniString(profile, userConfigFile, L"Hotkeys", L"NextPreset", text);
    return ParseHotkey(text);
}

}  // namespace panel::commands
