// Simulated file system: Windows drive paths mapped below a real host folder, names matched
// without regard to case, attributes kept beside the files, WOW64 redirection applied.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/sim/sim_wow64.h"

namespace platform::sim {

class SimFiles final : public Files {
  public:
    SimFiles(std::filesystem::path root, const SimWow64& wow64);

    ReadResult ReadAll(const std::wstring& path) override;
    WinError WriteAll(const std::wstring& path, const Bytes& data) override;
    WinError Copy(const std::wstring& from, const std::wstring& to, bool failIfExists) override;
    WinError CreateFolder(const std::wstring& path) override;
    WinError Delete(const std::wstring& path) override;
    WinError RemoveFolder(const std::wstring& path) override;
    std::optional<std::uint32_t> GetAttributes(const std::wstring& path) override;
    WinError SetAttributes(const std::wstring& path, std::uint32_t attributes) override;
    std::vector<FindEntry> Find(const std::wstring& pattern) override;

    // Test set-up: the host path a Windows path maps to (nullopt for a malformed path), and
    // writing a file with its missing folders created.
    std::optional<std::filesystem::path> HostPath(const std::wstring& path) const;
    void Put(const std::wstring& path, const Bytes& data);
    void MakeFolders(const std::wstring& path);
    // Test set-up: every read of this file fails at `step` (kSize, kMemory, kRead ...) with
    // `error`, or delivers only `bytes` of its content (a short read, which the port reports as
    // a failed read); ClearReadFaults ends both.
    void FailRead(const std::wstring& path, ReadStep step, WinError error);
    void ShortRead(const std::wstring& path, std::size_t bytes);
    void ClearReadFaults();
    // Test set-up: the file of a running program, which cannot be deleted while it runs.
    void SetInUse(const std::wstring& path, bool inUse);

  private:
    struct Resolved {
        WinError error = err::kSuccess;  // kPathNotFound when a parent folder is missing
        std::filesystem::path host;
    };
    Resolved Resolve(const std::wstring& path) const;
    std::uint32_t AttributesOf(const std::filesystem::path& host) const;

    std::filesystem::path root_;
    const SimWow64& wow64_;
    std::map<std::filesystem::path, std::uint32_t> attributes_;
    struct ReadFault {
        ReadStep step = ReadStep::kNone;
        WinError error = err::kSuccess;
        std::optional<std::size_t> delivered;  // bytes a short read gives
    };
    std::map<std::filesystem::path, ReadFault> readFaults_;
    std::set<std::filesystem::path> inUse_;
};

// Windows wildcard match ('*' and '?'), without regard to case; "*.*" matches every name.
bool MatchesWildcard(std::wstring_view name, std::wstring_view mask);

}  // namespace platform::sim
