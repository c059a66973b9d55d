// Profile-string port: GetPrivateProfileStringW / WritePrivateProfileStringW.
// The OS does the matching (case-insensitive names, trimming, quotes, comments, encodings).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ProfileStrings {
  public:
    virtual ~ProfileStrings() = default;

    // The value as it lands in a buffer of `capacity` characters (terminator included):
    // at most capacity - 1 characters. A missing file, section or key gives `def`.
    virtual std::wstring GetString(const std::wstring& section, const std::wstring& key,
                                   const std::wstring& def, std::size_t capacity,
                                   const std::wstring& file) = 0;
    // Key names of a section in file order (GetPrivateProfileStringW with a null key).
    virtual std::vector<std::wstring> GetKeyNames(const std::wstring& section,
                                                  const std::wstring& file) = 0;
    // Section names in file order (GetPrivateProfileSectionNamesW).
    virtual std::vector<std::wstring> GetSectionNames(const std::wstring& file) = 0;
    // Writes a key, creating file, section and key as needed; nullopt deletes the key.
    // Returns false when the OS reports failure.
    virtual bool WriteString(const std::wstring& section, const std::wstring& key,
                             const std::optional<std::wstring>& value,
                             const std::wstring& file) = 0;
    // Removes a whole section (WritePrivateProfileStringW with a null key).
    virtual bool DeleteSection(const std::wstring& section, const std::wstring& file) = 0;
};

}  // namespace platform
