// The next-preset hotkey on the running panel: held only when the per-user configuration sets
// it, each press selecting the next EQ preset as a click on that preset's button does, and
// given back when the panel ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/profile_values.h"
#include "panel/frame/main_form.h"
#include "panel/frame/tests/running_panel.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;

// MOD_ALT | MOD_CONTROL and the key code of 'P'.
constexpr unsigned kCtrlAlt = 0x1 | 0x2;
constexpr unsigned kKeyP = 0x50;

void SetHotkey(RunningPanel& p, const std::wstring& text) {
    platform::Platform api = p.machine.platform();
    (void)foundation::WriteIniString(api.profile, std::wstring(kUserFolder) + L"\\AudioConfig.cfg",
                                     L"Hotkeys", L"NextPreset", text);
}

struct Panel : RunningPanel {
    explicit Panel(const std::function<void(RunningPanel&)>& prepare = {})
        : RunningPanel({}, true, L"", prepare) {
        machine.device().chip().ClearLog();
    }
    void ClickPreset(int n) {
        const std::wstring name = L"EQS" + std::to_wstring(n) + L"Image";
        const ui::Rect r = Find<ui::TImage>(*form, name)->FormRect();
        backend.Click(form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    }
};

TEST(PresetHotkey, NothingIsRegisteredUnlessTheUserSetsAHotkey) {
    Panel plain;
    EXPECT_TRUE(plain.backend.Hotkeys().empty());
    Panel unclear([](RunningPanel& p) { SetHotkey(p, L"P"); });  // no modifier: refused
    EXPECT_TRUE(unclear.backend.Hotkeys().empty());
}

TEST(PresetHotkey, TheConfiguredHotkeyIsHeldWhileThePanelRuns) {
    Panel panel([](RunningPanel& p) { SetHotkey(p, L"Ctrl+Alt+P"); });
    ASSERT_EQ(panel.backend.Hotkeys().size(), 1u);
    const ui::headless::RegisteredHotkey& held = panel.backend.Hotkeys()[0];
    EXPECT_EQ(held.window, panel.form->Handle());
    EXPECT_EQ(held.modifiers, kCtrlAlt);
    EXPECT_EQ(held.key, kKeyP);
    panel.app.reset();
    EXPECT_TRUE(panel.backend.Hotkeys().empty());
}

TEST(PresetHotkey, AHotkeyAnotherProgramHoldsLeavesThePanelRunningWithoutIt) {
    Panel panel([](RunningPanel& p) {
        SetHotkey(p, L"Ctrl+Alt+P");
        p.backend.HoldHotkeyElsewhere(kCtrlAlt, kKeyP);
    });
    EXPECT_FALSE(panel.app->Terminated());
    EXPECT_TRUE(panel.backend.Hotkeys().empty());
    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
    EXPECT_NE(panel.machine.system().DebugText().find(L"RegisterHotKey NextPreset refused 1409"),
              std::wstring::npos);
    EXPECT_FALSE(panel.backend.PressHotkey(kCtrlAlt, kKeyP));
}

// Each press selects the next preset, 4 wrapping to 1: the chip hears what the click on that
// preset's button makes it hear, and without the device both are refused alike.
TEST(PresetHotkey, EachPressSelectsTheNextPresetAsItsButtonDoes) {
    for (bool plugged : {true, false}) {
        SCOPED_TRACE(plugged ? "device present" : "no device");
        auto prepare = [](RunningPanel& p) { SetHotkey(p, L"Ctrl+Alt+P"); };
        Panel byHotkey(prepare), byMouse(prepare);
        if (!plugged) {
            for (Panel* p : {&byHotkey, &byMouse}) {
                p->machine.device().Unplug();
                p->app->ProcessMessages();
                p->machine.device().chip().ClearLog();
            }
        }
        const int first = byHotkey.form->State().CurrentPreset;
        std::vector<int> seen, expected;
        int preset = first;
        for (int press = 0; press < 5; ++press) {
            if (plugged) preset = preset % 4 + 1;
            expected.push_back(preset);
            byMouse.ClickPreset(byHotkey.form->State().CurrentPreset % 4 + 1);
            EXPECT_TRUE(byHotkey.backend.PressHotkey(kCtrlAlt, kKeyP));
            seen.push_back(byHotkey.form->State().CurrentPreset);
            EXPECT_EQ(byHotkey.machine.device().chip().Trace(),
                      byMouse.machine.device().chip().Trace());
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(!byHotkey.machine.device().chip().Trace().empty(), plugged);
        EXPECT_EQ(byHotkey.backend.MessageBoxes().size(), byMouse.backend.MessageBoxes().size());
    }
}

}  // namespace
}  // namespace panel::frame
