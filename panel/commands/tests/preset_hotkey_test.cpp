/*
 * Checks ParseHotkey on accepted and refused texts, and checks ReadNextPresetHotkey against the
 * profile strings and files of a simulated machine.
 */
#include <gtest/gtest.h>

#include "panel/commands/preset_hotkey.h"
#include "platform/sim/sim_machine.h"

namespace panel::commands {
namespace {

struct HotkeyCase {
    const wchar_t* text;
    std::optional<Hotkey> hotkey;
};

TEST(PresetHotkey, TextsAndTheirHotkeys) {
    // The expected bits follow hotkey_mod: Ctrl 0x2 | Alt 0x1 = 0x3 and Shift 0x4 | Win 0x8 = 0xC.
    // F12 is 0x70 + 11 = 0x7B and F1 is 0x70.
    const HotkeyCase cases[] = {
        {L"Ctrl+Alt+P", Hotkey{0x3, 'P'}},
        {L"shift+win+f12", Hotkey{0xC, 0x7B}},
        {L"Alt+F1", Hotkey{0x1, 0x70}},
        {L"Ctrl+7", Hotkey{0x2, '7'}},
        {L"", std::nullopt},
        {L"P", std::nullopt},            // no modifier
        {L"Ctrl+Ctrl+P", std::nullopt},  // a modifier twice
        {L"Ctrl+", std::nullopt},
        {L"Ctrl+PgUp", std::nullopt},
        {L"Ctrl+F13", std::nullopt},
        {L"Ctrl+F0", std::nullopt},
        {L"Ctrl+P+Q", std::nullopt},
        {L"Hyper+P", std::nullopt},
        {L" Ctrl+P", std::nullopt},
    };
    for (const HotkeyCase& c : cases) {
        EXPECT_EQ(ParseHotkey(c.text), c.hotkey) << std::string(c.text, c.text + wcslen(c.text));
    }
}

TEST(PresetHotkey, OffUnlessTheUserConfigurationSetsIt) {
    platform::sim::SimMachine machine;
    const std::wstring file = L"C:\\Users\\ann\\AppData\\Roaming\\Vyre Audio\\AudioConfig.cfg";
    // This read comes before the file exists. After Put and WriteString the same path yields the
    // hotkey, and an empty path yields none even though the file now holds it.
    EXPECT_EQ(ReadNextPresetHotkey(machine.profile(), file), std::nullopt);  // no file
    machine.files().Put(file, {});
    ASSERT_TRUE(machine.profile().WriteString(L"Hotkeys", L"NextPreset", L"Ctrl+Alt+P", file));
    EXPECT_EQ(ReadNextPresetHotkey(machine.profile(), file), (Hotkey{0x3, 'P'}));
    EXPECT_EQ(ReadNextPresetHotkey(machine.profile(), L""), std::nullopt);  // no APPDATA
}

}  // namespace
}  // namespace panel::commands
