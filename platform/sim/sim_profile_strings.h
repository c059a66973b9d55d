// Simulated GetPrivateProfileStringW / WritePrivateProfileStringW as Windows does them:
// only ANSI (code page 1252) and UTF-16LE with a byte-order mark are read as text; a write
// changes only the lines it touches and keeps the file's encoding; a file name without a
// folder names a file in the Windows folder.
#pragma once

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/profile_strings.h"

namespace platform::sim {

class SimProfileStrings final : public ProfileStrings {
  public:
    SimProfileStrings(Files& files, Environment& environment)
        : files_(files), environment_(environment) {}

    std::wstring GetString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& def, std::size_t capacity,
                           const std::wstring& file) override;
    std::vector<std::wstring> GetKeyNames(const std::wstring& section,
                                          const std::wstring& file) override;
    std::vector<std::wstring> GetSectionNames(const std::wstring& file) override;
    bool WriteString(const std::wstring& section, const std::wstring& key,
                     const std::optional<std::wstring>& value, const std::wstring& file) override;
    bool DeleteSection(const std::wstring& section, const std::wstring& file) override;

  private:
    // The file the profile functions use for `file`.
    std::wstring PathOf(const std::wstring& file);
    // Deleting from a file that does not exist leaves an empty one.
    bool CreateEmptyIfMissing(const std::wstring& path);

    Files& files_;
    Environment& environment_;
};

}  // namespace platform::sim
