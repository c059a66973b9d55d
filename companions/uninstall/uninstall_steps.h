// Removal helpers of the uninstaller: file trees, registry key trees and services, each
// answering whether the thing is gone (also when it was never there).
#pragma once

#include <string>

#include "platform/platform.h"

namespace companions::uninstall {

// The file, read-only or not; true when it is gone.
bool DeleteFileIfThere(platform::Files& files, const std::wstring& path);
// The folder with everything below it; true when it is gone.
bool DeleteTree(platform::Files& files, const std::wstring& folder);
// The key with all its subkeys; true when it is gone.
bool DeleteKeyTree(platform::Registry& registry, platform::RegRoot root, const std::wstring& path,
                   platform::RegView view);

namespace service_removal {
inline constexpr int kRemoved = 0;  // stopped (if it ran) and deleted
inline constexpr int kNotInstalled = 1;
inline constexpr int kNoManager = 2;
inline constexpr int kDidNotStop = 3;
inline constexpr int kNotDeleted = 4;
}  // namespace service_removal

// Stops the service when it runs (waiting up to 30 × 300 ms) and deletes it.
int StopAndDeleteService(platform::Platform& api, const std::wstring& name);

}  // namespace companions::uninstall
