/*
 * Declares Win32ProfileStrings, the ProfileStrings port on the Win32 private profile functions:
 * read one value with a default, list key and section names, write or delete a key, and delete a
 * section.
 */
#pragma once

#include "platform/profile_strings.h"

namespace platform::win32 {

class Win32ProfileStrings final : public ProfileStrings {
  public:
    std::wstring GetString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& def, std::size_t capacity,
                           const std::wstring& file) override;
    std::vector<std::wstring> GetKeyNames(const std::wstring& section,
                                          const std::wstring& file) override;
    std::vector<std::wstring> GetSectionNames(const std::wstring& file) override;
    bool WriteString(const std::wstring& section, const std::wstring& key,
                     const std::optional<std::wstring>& value, const std::wstring& file) override;
    bool DeleteSection(const std::wstring& section, const std::wstring& file) override;
};

}  // namespace platform::win32
