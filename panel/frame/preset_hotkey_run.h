// The next-preset hotkey of the per-user configuration (commands::ReadNextPresetHotkey): held
// for the main window while the panel runs, each press selecting the next EQ preset (1, 2, 3,
// 4, then 1 again) as a press of that preset's button does.
#pragma once

#include "ui/ui.h"

namespace panel::frame {

class TAudioMainForm;

// The hotkey's id among the main window's hotkeys (the wParam of its messages).
inline constexpr int kNextPresetHotkeyId = 1;

// Registers the configured hotkey, if any. A combination another program holds leaves the
// panel without it: a debug trace line names the refusal, no message is shown.
void RegisterPresetHotkey(TAudioMainForm& form);
void UnregisterPresetHotkey(TAudioMainForm& form);
// A msg::kHotKey of the main window: the next preset through its button's press handler.
void PresetHotkeyPressed(TAudioMainForm& form, const ui::Message& message);

}  // namespace panel::frame
