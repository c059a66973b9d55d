/*
 * Schedules a file for deletion at the next reboot by moving it to no target with
 * MOVEFILE_DELAY_UNTIL_REBOOT, returning the system error on failure.
 */
#include "platform/win32/win32_reboot_removal.h"

#include <windows.h>

namespace platform::win32 {

WinError Win32RebootRemoval::DeleteAtReboot(const std::wstring& path) {
    return MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) ? ERROR_SUCCESS
                                                                           : GetLastError();
}

}  // namespace platform::win32
