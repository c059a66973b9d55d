/*
 * Binds the configured next-preset key combination to the main window for as long as it is
 * registered. Each press runs a request through CarryOut. RegisterPresetHotkey and
 * UnregisterPresetHotkey use the same id, and PresetHotkeyPressed ignores messages with any other
 * id.
 */
#include "panel/frame/preset_hotkey_run.h"

#include "foundation/audio_config.h"
#include "panel/commands/preset_hotkey.h"
#include "panel/frame/main_form.h"
#include "panel/frame/panel_request_run.h"
#include "platform/text.h"

namespace panel::frame {

void RegisterPresetHotkey(TAudioMainForm& form) {
    platform::Platform& api = form.Api();
    const std::optional<commands::Hotkey> hotkey = commands::ReadNextPresetHotkey(
        api.profile,
        foundation::UserConfigPath(api.environment, form.State().Config.InstallFolderName));
    // When no hotkey is configured, nothing is registered.
    if (!hotkey) return;
    const std::uint32_t error = form.GetBackend().RegisterHotKey(form.Handle(), kNextPresetHotkeyId,
                                                                 hotkey->modifiers, hotkey->key);
    if (error != 0)
        api.system.DebugOutput(L"RegisterHotKey NextPreset refused " +
                               platform::text::Decimal(error) + L"\n");
}

void UnregisterPresetHotkey(TAudioMainForm& form) {
    form.GetBackend().UnregisterHotKey(form.Handle(), kNextPresetHotkeyId);
}

void PresetHotkeyPressed(TAudioMainForm& form, const ui::Message& message) {
    if (message.wParam != static_cast<std::uintptr_t>(kNextPresetHotkeyId)) return;
    const int now = form.State().CurrentPreset;
    commands::PanelRequest request;
    // The preset steps forward while it is below kLastPreset; at the last preset, or on any value
    // outside the range, it wraps to kFirstPreset. For presets 1 to 4, 4 goes to 1.
    request.preset = now >= commands::kFirstPreset && now < commands::kLastPreset
                         ? now + 1
                         : commands::kFirstPreset;
    CarryOut(form, request);
}

}  // namespace panel::frame
