// What the uninstaller says, in the language the user chose for the control panel: section
// "Uninstall" of that language's Language.ini. A key that is missing keeps its English text.
#pragma once

#include <string>

#include "foundation/audio_config.h"
#include "platform/platform.h"

namespace companions::uninstall {

struct UninstallTexts {
    std::wstring confirm =
        L"Remove Vyre 7.1 USB Audio and all of its components from this computer?\n\nYour sound "
        L"profiles and settings are kept.";
    std::wstring removed = L"Vyre 7.1 USB Audio has been removed from this computer.";
    std::wstring removedExceptSteps = L"Vyre 7.1 USB Audio has been removed. These steps failed:";
    std::wstring restartToFinish =
        L"Restart Windows to finish: the audio device keeps the extension driver until then.";
    std::wstring panelStillRunning =
        L"The control panel did not end within 10 seconds: its files are removed when Windows "
        L"restarts.";
    std::wstring removedAtRestart =
        L"Some files are removed when Windows restarts. Among them is the uninstaller.";
    std::wstring dataKeptIn = L"Your sound profiles and settings are kept in";
};

// The texts of the chosen language: "DefaultLanguage" of section "Language" in the per-user
// AudioConfig.cfg, else in the one beside the uninstaller; its Language.ini below the install
// folder's language folder. "\n" in a text is a line break. A language name that is no plain
// folder name is not looked up.
UninstallTexts LoadUninstallTexts(platform::Platform& api,
                                  const foundation::AUDIO_CONFIG_DEFINE& config);

}  // namespace companions::uninstall
