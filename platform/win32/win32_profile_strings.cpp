/*
 * Reads and writes INI-style profile files through the ProfileStrings port. Single values go
 * through a caller-sized buffer; key and section lists go through ReadList, which grows a buffer
 * until the whole list fits and SplitList cuts it into strings. Writes with null arguments delete
 * a key or a whole section.
 */
#include "platform/win32/win32_profile_strings.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Splits a list of zero-terminated strings ending in an empty one.
std::vector<std::wstring> SplitList(const std::vector<wchar_t>& buffer, DWORD length) {
    std::vector<std::wstring> items;
    std::size_t start = 0;
    // Only items whose terminator falls within length are kept. E.g. "a\0bc\0\0" with length 6:
    // "a" ends at 1, "bc" at 4, and the empty string at 5 stops the scan.
    for (std::size_t i = 0; i < length; ++i) {
        if (buffer[i] == L'\0') {
            if (i == start) break;
            items.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    }
    return items;
}

// Grows the buffer until the list fits (the functions return size - 2 when it does not).
template <typename Call>
std::vector<std::wstring> ReadList(Call call) {
    // Sizes go 4096, 16384, and so on up to 16777216, seven tries; a list still too large gives an
    // empty result.
    for (DWORD size = 4096; size <= (1u << 24); size *= 4) {
        std::vector<wchar_t> buffer(size, L'\0');
        DWORD length = call(buffer.data(), size);
        // length counts the characters without the final terminator, so length + 1 lets SplitList
        // reach the empty string ending the list.
        if (length < size - 2) return SplitList(buffer, length + 1);
    }
    return {};
}

}  // namespace

// capacity counts the terminator, so a longer value comes back truncated; capacity 0 returns empty
// without reading the file.
std::wstring Win32ProfileStrings::GetString(const std::wstring& section, const std::wstring& key,
                                            const std::wstring& def, std::size_t capacity,
                                            const std::wstring& file) {
    if (capacity == 0) return {};
    std::vector<wchar_t> buffer(capacity, L'\0');
    DWORD length =
        GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                                 static_cast<DWORD>(capacity), file.c_str());
    // length excludes the terminator, so the string holds exactly the characters written.
    return std::wstring(buffer.data(), length);
}

std::vector<std::wstring> Win32ProfileStrings::GetKeyNames(const std::wstring& section,
                                                           const std::wstring& file) {
    return ReadList([&](wchar_t* buffer, DWORD size) {
        // A null key name makes the call return every key name in the section.
        return GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer, size, file.c_str());
    });
}

std::vector<std::wstring> Win32ProfileStrings::GetSectionNames(const std::wstring& file) {
    return ReadList([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesW(buffer, size, file.c_str());
    });
}

bool Win32ProfileStrings::WriteString(const std::wstring& section, const std::wstring& key,
                                      const std::optional<std::wstring>& value,
                                      const std::wstring& file) {
    // A nullopt value passes a null string, which deletes the key.
    return WritePrivateProfileStringW(section.c_str(), key.c_str(),
                                      value ? value->c_str() : nullptr, file.c_str()) != FALSE;
}

bool Win32ProfileStrings::DeleteSection(const std::wstring& section, const std::wstring& file) {
    // A null key name deletes the whole section.
    return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, file.c_str()) != FALSE;
}

}  // namespace platform::win32
