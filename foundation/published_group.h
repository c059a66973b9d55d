// The device-ID groups as the installer publishes them for the other installed components:
// string values "1", "2", ... holding pattern "," token under HKEY_LOCAL_MACHINE\SOFTWARE\ +
// the group's display name. The installer is a 32-bit program, so the copy lives in the 32-bit
// registry view, where 64-bit readers look for it too.
#pragma once

#include <string>

#include "foundation/device_id_group.h"

namespace foundation {

// Loads the published group into `manager`, checking every entry's token as LoadGroup does:
// 0, group_load::kNoSection when the key is missing, kNoPairs when it holds no values,
// kEmptyPatternOrToken as LoadGroup. A value without a comma is skipped.
[[nodiscard]] int LoadPublishedGroup(platform::Registry& registry, CDeviceIdMgr& manager,
                                     const std::wstring& displayName);

}  // namespace foundation
