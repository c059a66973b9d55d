// The uninstaller (UninstallFileName + ".exe", beside the control panel in the install folder):
// removes what the installer installed and keeps the user's own data (profiles, the per-user
// folder). Every step that fails is reported at the end and the others still run.
#pragma once

#include <string>
#include <vector>

#include "companions/uninstall/uninstall_texts.h"
#include "foundation/audio_config.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/reboot_removal.h"

namespace companions::uninstall {

// What the program shows: the confirmation and the final message.
class Prompts {
  public:
    virtual ~Prompts() = default;
    // True when the user answers Yes.
    virtual bool Confirm(const std::wstring& text, const std::wstring& caption) = 0;
    // The final message; `failed` when some step failed.
    virtual void Inform(const std::wstring& text, const std::wstring& caption, bool failed) = 0;
};

struct Outcome {
    std::vector<std::wstring> failures;  // one line per failed step
    std::vector<std::wstring> atReboot;  // paths removed when Windows restarts
    std::wstring userFolder;             // kept: the per-user folder (empty when unknown)
    // A device that lost the driver could not be restarted: it keeps the driver loaded until
    // Windows restarts.
    bool restartPending = false;
    // The control panel was asked to end and had not ended after the wait.
    bool panelStillRunning = false;
};

// The installation's names as the configuration gives them are usable: plain file names
// (foundation::IsPlainFileName: no folder separators, drive colons, ".." or dot names).
// Without them no file is deleted.
bool NamesAreSafe(const foundation::AUDIO_CONFIG_DEFINE& config);

// Runs every step on the machine. `processes` starts the 64-bit service program that restarts
// the devices on 64-bit Windows.
Outcome Uninstall(platform::Platform& api, platform::RebootRemoval& reboot,
                  platform::Processes& processes, const foundation::AUDIO_CONFIG_DEFINE& config);

// The final message in `texts`: done or with the failed steps, and where the user's data stays.
std::wstring FinalMessage(const Outcome& outcome, const UninstallTexts& texts = {});

namespace exit_code {
inline constexpr int kDone = 0;
inline constexpr int kSomeStepsFailed = 1;
inline constexpr int kCancelled = 2;
inline constexpr int kNoConfiguration = 3;  // nothing removed
}  // namespace exit_code

// The program: reads AudioConfig.cfg beside itself, asks for confirmation unless started with
// "/S" (or "/Silent"; any case), uninstalls, and shows the final message unless silent.
int RunUninstaller(platform::Platform& api, platform::RebootRemoval& reboot,
                   platform::Processes& processes, Prompts& prompts);

}  // namespace companions::uninstall
