// Removal at the next restart: MoveFileExW(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT). Files
// in use (a running program's own file) and folders that are empty by then go when Windows
// starts again. Needs administrator rights.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

class RebootRemoval {
  public:
    virtual ~RebootRemoval() = default;
    // Registers the file or folder for deletion at the next restart; the error when refused.
    [[nodiscard]] virtual WinError DeleteAtReboot(const std::wstring& path) = 0;
};

}  // namespace platform
