// Environment port: variables, command line, own module, standard folders, WOW64 facts,
// version records, file version information, screen metrics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// Shell folder numbers (CSIDL values) the programs ask for.
namespace csidl {
inline constexpr int kDesktop = 0x0000;
inline constexpr int kPrograms = 0x0002;
inline constexpr int kPersonal = 0x0005;
inline constexpr int kAppData = 0x001A;
inline constexpr int kLocalAppData = 0x001C;
inline constexpr int kCommonPrograms = 0x0017;
inline constexpr int kCommonAppData = 0x0023;
inline constexpr int kWindows = 0x0024;
inline constexpr int kSystem = 0x0025;
inline constexpr int kProgramFiles = 0x0026;
inline constexpr int kSystemX86 = 0x0029;
inline constexpr int kProgramFilesX86 = 0x002A;
inline constexpr int kFlagCreate = 0x8000;
}  // namespace csidl

// OSVERSIONINFOEXW / RTL_OSVERSIONINFOEXW fields.
struct OsVersionRecord {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platformId = 0;  // 1: Windows 9x, 2: NT
    std::wstring csdVersion;
    std::uint16_t servicePackMajor = 0;
    std::uint16_t servicePackMinor = 0;
    std::uint16_t suiteMask = 0;
    std::uint8_t productType = 0;
};

// Result of a call to a function that is looked up by name at run time.
enum class Lookup { Missing, Failed, Done };

// VS_FIXEDFILEINFO.
struct FixedFileInfo {
    std::uint32_t signature = 0;  // 0xFEEF04BD when valid
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
};

struct ScreenInfo {
    int width = 0;
    int height = 0;
    int dpi = 96;
};

class Environment {
  public:
    virtual ~Environment() = default;

    // GetEnvironmentVariableW; nullopt when not set.
    virtual std::optional<std::wstring> GetVariable(const std::wstring& name) = 0;
    virtual bool SetVariable(const std::wstring& name,
                             const std::optional<std::wstring>& value) = 0;
    virtual std::wstring CommandLine() = 0;
    // Arguments after the program name, split as CommandLineToArgvW does.
    virtual std::vector<std::wstring> Arguments() = 0;
    // GetModuleFileNameW(nullptr): full path of the running program.
    virtual std::wstring ModulePath() = 0;
    // GetFullPathNameW: `path` made absolute against the process's current folder; the path as
    // given when that fails.
    virtual std::wstring FullPath(const std::wstring& path) = 0;
    // SHGetFolderPathW (current value), no trailing backslash; nullopt on failure.
    // csidl may carry kFlagCreate.
    virtual std::optional<std::wstring> FolderPath(int csidlValue) = 0;
    // GetSystemDirectoryW / GetWindowsDirectoryW.
    virtual std::wstring SystemDirectory() = 0;
    virtual std::wstring WindowsDirectory() = 0;

    // IsWow64Process on the current process, looked up in kernel32.
    [[nodiscard]] virtual Lookup IsWow64Process(bool& isWow64) = 0;
    // Wow64DisableWow64FsRedirection / Wow64RevertWow64FsRedirection for the calling thread.
    [[nodiscard]] virtual Lookup DisableFsRedirection(std::uintptr_t& oldState) = 0;
    virtual Lookup RevertFsRedirection(std::uintptr_t oldState) = 0;

    // GetVersionExW with the extended (OSVERSIONINFOEXW) or the plain record; false on failure.
    [[nodiscard]] virtual bool GetVersionRecord(bool extended, OsVersionRecord& out) = 0;
    // RtlGetVersion looked up in ntdll.dll.
    [[nodiscard]] virtual Lookup RtlGetVersion(OsVersionRecord& out) = 0;

    // GetFileVersionInfoSizeW: 0 when the file has no version information.
    virtual std::uint32_t FileVersionInfoSize(const std::wstring& path) = 0;
    // GetFileVersionInfoW into a block of `size` bytes; false on failure.
    [[nodiscard]] virtual bool FileVersionInfo(const std::wstring& path, std::uint32_t size,
                                               Bytes& block) = 0;
    // VerQueryValueW(block, "\\"): false when it cannot be queried; `length` 0 when empty.
    [[nodiscard]] virtual bool QueryFixedFileInfo(const Bytes& block, FixedFileInfo& out,
                                                  std::uint32_t& length) = 0;

    // Primary screen size in pixels and logical DPI.
    virtual ScreenInfo Screen() = 0;
};

}  // namespace platform
