/*
 * Wraps the profile-string interface: ReadProfileValue and WriteProfileValue turn the OS outcome
 * into 0 or 1, while ReadIniString and WriteIniString always return 0.
 */
#include "foundation/profile_values.h"

namespace foundation {

int ReadProfileValue(platform::ProfileStrings& profile, const std::wstring& file,
                     const std::wstring& section, const std::wstring& key, std::wstring& out) {
    std::wstring value = profile.GetString(section, key, L"", kProfileValueCapacity, file);
    // The default is empty, so a missing key and an empty value both land here and cannot be told
    // apart.
    if (value.empty()) return 1;
    out = value;
    return 0;
}

int WriteProfileValue(platform::ProfileStrings& profile, const std::wstring& file,
                      const std::wstring& section, const std::wstring& key,
                      const std::wstring& value) {
    return profile.WriteString(section, key, value, file) ? 0 : 1;
}

int ReadIniString(platform::ProfileStrings& profile, const std::wstring& file,
                  const std::wstring& section, const std::wstring& key, std::wstring& out) {
    // Assigned unconditionally, so a missing key clears `out` rather than leaving it as it was.
    out = profile.GetString(section, key, L"", kIniStringCapacity, file);
    return 0;
}

int WriteIniString(platform::ProfileStrings& profile, const std::wstring& file,
                   const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) {
    (void)profile.WriteString(section, key, value, file);
    return 0;
}

}  // namespace foundation
