// Profile-string functions: one key at a time through the operating system's private-profile
// functions. The OS does the matching of file, section and key.
#pragma once

#include <string>

#include "platform/profile_strings.h"

namespace foundation {

inline constexpr std::size_t kProfileValueCapacity = 1024;  // values up to 1023 characters
inline constexpr std::size_t kIniStringCapacity = 256;      // values up to 255 characters

// 0 and `out` set when the value is non-empty; 1 and `out` untouched when empty or missing.
[[nodiscard]] int ReadProfileValue(platform::ProfileStrings& profile, const std::wstring& file,
                                   const std::wstring& section, const std::wstring& key,
                                   std::wstring& out);
// 0 written; 1 when the OS reports failure.
[[nodiscard]] int WriteProfileValue(platform::ProfileStrings& profile, const std::wstring& file,
                                    const std::wstring& section, const std::wstring& key,
                                    const std::wstring& value);
// The value cut to 255 characters, empty when missing; always 0. The file path is wide text
// so that folders with characters outside the ANSI code page keep working.
int ReadIniString(platform::ProfileStrings& profile, const std::wstring& file,
                  const std::wstring& section, const std::wstring& key, std::wstring& out);
// Writes the key; the OS result is not examined; always 0.
int WriteIniString(platform::ProfileStrings& profile, const std::wstring& file,
                   const std::wstring& section, const std::wstring& key, const std::wstring& value);

}  // namespace foundation
