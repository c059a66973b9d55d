// File-system port: the calls the programs make on files and folders.
// Paths are Windows paths ("C:\\folder\\file.txt"); no trailing backslash needed on folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

namespace attr {
inline constexpr std::uint32_t kReadOnly = 0x1;
inline constexpr std::uint32_t kHidden = 0x2;
inline constexpr std::uint32_t kSystem = 0x4;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kNormal = 0x80;
}  // namespace attr

// The step of a whole-file read that failed.
enum class ReadStep : std::uint8_t {
    kNone,    // nothing failed
    kOpen,    // CreateFileW: missing, invalid or too long a path, no access, shared ...
    kSize,    // GetFileSizeEx
    kMemory,  // no buffer for that many bytes
    kRead,    // ReadFile failed, or gave fewer bytes than the size
};

struct ReadResult {
    WinError error = err::kSuccess;  // kFileNotFound, kPathNotFound, kAccessDenied, ...
    Bytes data;                      // empty unless the read succeeded
    ReadStep failed = ReadStep::kNone;
    bool ok() const { return failed == ReadStep::kNone && error == err::kSuccess; }

    static ReadResult Failure(ReadStep step, WinError error) { return {error, {}, step}; }
};

struct FindEntry {
    std::wstring name;  // name part only
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    bool IsFolder() const { return (attributes & attr::kDirectory) != 0; }
};

class Files {
  public:
    virtual ~Files() = default;

    // Whole file in one read: open (CreateFileW), size (GetFileSizeEx), buffer, one ReadFile
    // that must deliver every byte. A failure names its step and carries the Windows error.
    virtual ReadResult ReadAll(const std::wstring& path) = 0;
    // Create or truncate, then write all bytes (CREATE_ALWAYS).
    [[nodiscard]] virtual WinError WriteAll(const std::wstring& path, const Bytes& data) = 0;
    // CopyFileW semantics: failIfExists refuses an existing target with kFileExists.
    [[nodiscard]] virtual WinError Copy(const std::wstring& from, const std::wstring& to,
                                        bool failIfExists) = 0;
    // CreateDirectoryW: one level; kAlreadyExists when it is there, kPathNotFound without parent.
    [[nodiscard]] virtual WinError CreateFolder(const std::wstring& path) = 0;
    [[nodiscard]] virtual WinError Delete(const std::wstring& path) = 0;
    // RemoveDirectoryW: the folder must be empty.
    [[nodiscard]] virtual WinError RemoveFolder(const std::wstring& path) = 0;
    // GetFileAttributesW; nullopt when the path does not exist.
    virtual std::optional<std::uint32_t> GetAttributes(const std::wstring& path) = 0;
    [[nodiscard]] virtual WinError SetAttributes(const std::wstring& path,
                                                 std::uint32_t attributes) = 0;
    // FindFirstFileW/FindNextFileW over a pattern such as "C:\\dir\\*" or "C:\\dir\\*.ini";
    // "." and ".." are returned when the pattern matches them, as the OS does.
    virtual std::vector<FindEntry> Find(const std::wstring& pattern) = 0;

    bool Exists(const std::wstring& path) { return GetAttributes(path).has_value(); }
    bool IsFolder(const std::wstring& path) {
        auto a = GetAttributes(path);
        return a && (*a & attr::kDirectory) != 0;
    }
};

}  // namespace platform
