// Device restarts for a 32-bit process on 64-bit Windows. Windows refuses such a process the
// class-installer calls that disable and enable a device (ERROR_IN_WOW64), so the installer and
// the uninstaller hand the restart to the 64-bit build of the companion service: its program in
// the native system folder, started with "/Restart" and waited for, restarts every present
// device that the published USB device-ID group matches and tells by its exit code whether all
// of them were restarted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/processes.h"

namespace foundation {

inline constexpr const wchar_t* kRestartArgument = L"/Restart";
// How long the caller waits for the program to end.
inline constexpr std::uint32_t kRestartWaitMs = 60000;

// The program's exit codes after "/Restart".
namespace restart_exit {
inline constexpr std::uint32_t kRestarted = 0;     // every present matching device (or none)
inline constexpr std::uint32_t kNotRestarted = 4;  // a device refused or asks for a reboot
inline constexpr std::uint32_t kNoGroup = 5;       // no published group: nothing was touched
inline constexpr std::uint32_t kNoDeviceList = 6;
}  // namespace restart_exit

// What the hand-over achieved.
namespace handover {
inline constexpr int kRestarted = 0;     // the program restarted every present matching device
inline constexpr int kNotStarted = 1;    // the program could not be started (missing, ...)
inline constexpr int kNoEnd = 2;         // it did not end within the wait (it is left running)
inline constexpr int kNotRestarted = 3;  // it ended with another exit code
}  // namespace handover

// Starts "<nativeSystemFolder>Soundwarden.exe" /Restart with the file-system redirection off,
// waits for its end and reads its exit code; every handle is closed. Traces the request and
// the answer; when the devices were not restarted, that a reboot finishes the job.
int RestartDevicesThroughService(platform::Platform& api, platform::Processes& processes,
                                 const std::wstring& nativeSystemFolder);

}  // namespace foundation
