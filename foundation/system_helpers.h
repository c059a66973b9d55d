// Small operating-system services both programs need: WOW64 facts and file-system
// redirection, the Windows version, a file's version text, the installer's resource
// extraction, file writing and shortcut creation. None of them stops the program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/platform.h"

namespace foundation {

// True when the process is a 32-bit process on 64-bit Windows.
bool IsWow64(platform::Environment& env);
// True when redirection was switched off (old state in `oldState`); false when the system
// lacks the function or refuses.
bool DisableFsRedirection(platform::Environment& env, std::uintptr_t& oldState);
bool RevertFsRedirection(platform::Environment& env, std::uintptr_t oldState);

// File-system redirection of the calling thread switched off when `switchOff` (a 32-bit
// process on 64-bit Windows) for the life of the object (or until Restore), so it is restored
// on every path.
class RedirectionOff {
  public:
    RedirectionOff(platform::Environment& env, bool switchOff);
    ~RedirectionOff() { Restore(); }
    RedirectionOff(const RedirectionOff&) = delete;
    RedirectionOff& operator=(const RedirectionOff&) = delete;
    void Restore();

  private:
    platform::Environment& env_;
    bool switched_ = false;
    std::uintptr_t oldState_ = 0;
};

// 0 unknown, 1 Windows 98, 2 Windows 2000, 3 Windows Me, 4 Windows XP, 6 Vista or later.
int GetWindowsClass(platform::Environment& env);

namespace os_version {
inline constexpr int kDone = 0;
inline constexpr int kNoRtlGetVersion = 1;
inline constexpr int kRtlGetVersionFailed = 2;
}  // namespace os_version

// Family code, version code (0x601 ...) and service-pack number from RtlGetVersion; each
// output may be null.
int GetOsVersion(platform::Environment& env, int* family, int* version, int* servicePack);

namespace file_version {
inline constexpr int kDone = 0;
inline constexpr int kNoVersionInfo = 1;
inline constexpr int kCannotRead = 2;
inline constexpr int kCannotQuery = 3;
inline constexpr int kEmpty = 4;
}  // namespace file_version

inline constexpr std::size_t kVersionTextLimit = 259;  // a 260-character buffer

// "%d.%d.%d.%d" of the file version into `text` when the fixed record is valid.
int GetFileVersionText(platform::Environment& env, const std::wstring& path, std::wstring& text);

// The resource's bytes (part of the program image, never freed); empty when it is missing,
// empty or cannot be loaded.
std::span<const std::uint8_t> LoadResourceData(platform::Resources& resources, std::uint32_t number,
                                               const std::wstring& typeName);

namespace write_file {
inline constexpr int kWritten = 0;
inline constexpr int kCannotCreate = 1;
inline constexpr int kShortWrite = 2;
}  // namespace write_file

int WriteFileData(platform::Files& files, const std::wstring& path,
                  std::span<const std::uint8_t> data);

inline constexpr std::size_t kShortcutPathLimit = 259;  // a 260-character buffer

// A shell link in the all-users Start-menu programs folder + folderName, named
// shortcutName + ".lnk", holding only the target path. Failures skip the rest silently; a
// folder or shortcut name that is no plain file name (IsPlainFileName) makes nothing.
void CreateShortcut(platform::Platform& api, const std::wstring& folderName,
                    const std::wstring& target, const std::wstring& shortcutName);

}  // namespace foundation
