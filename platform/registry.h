// Registry port. Keys are addressed by root, path and view; each call opens, acts and closes,
// like the programs' own RegCreateKeyExW / RegSetValueExW / RegCloseKey sequences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// Default: the view of the calling process; Force32/Force64: KEY_WOW64_32KEY / KEY_WOW64_64KEY.
enum class RegView { Default, Force32, Force64 };

namespace regtype {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kExpandSz = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
inline constexpr std::uint32_t kMultiSz = 7;
inline constexpr std::uint32_t kQword = 11;
}  // namespace regtype

struct RegValue {
    std::uint32_t type = regtype::kNone;
    Bytes data;

    static RegValue String(const std::wstring& text, std::uint32_t type = regtype::kSz);
    static RegValue MultiString(const std::vector<std::wstring>& items);
    static RegValue Dword(std::uint32_t value);
    static RegValue Binary(const Bytes& bytes);
    // Text of a string value without its terminator(s); empty for other types.
    std::wstring AsString() const;
    std::vector<std::wstring> AsMultiString() const;
    std::uint32_t AsDword() const;  // 0 unless a 4-byte value
    bool operator==(const RegValue&) const = default;
};

class Registry {
  public:
    virtual ~Registry() = default;

    // RegCreateKeyExW: creates missing keys along the path.
    [[nodiscard]] virtual WinError CreateKey(RegRoot root, const std::wstring& path,
                                             RegView view) = 0;
    // RegOpenKeyExW: kFileNotFound when absent.
    [[nodiscard]] virtual WinError OpenKey(RegRoot root, const std::wstring& path,
                                           RegView view) = 0;
    // RegSetValueExW on an existing key (open fails with kFileNotFound otherwise).
    [[nodiscard]] virtual WinError SetValue(RegRoot root, const std::wstring& path, RegView view,
                                            const std::wstring& name, const RegValue& value) = 0;
    [[nodiscard]] virtual WinError QueryValue(RegRoot root, const std::wstring& path, RegView view,
                                              const std::wstring& name, RegValue& out) = 0;
    [[nodiscard]] virtual WinError DeleteValue(RegRoot root, const std::wstring& path, RegView view,
                                               const std::wstring& name) = 0;
    // RegDeleteKeyExW: the key must have no subkeys.
    [[nodiscard]] virtual WinError DeleteKey(RegRoot root, const std::wstring& path,
                                             RegView view) = 0;
    [[nodiscard]] virtual WinError EnumSubkeys(RegRoot root, const std::wstring& path, RegView view,
                                               std::vector<std::wstring>& out) = 0;
    [[nodiscard]] virtual WinError EnumValueNames(RegRoot root, const std::wstring& path,
                                                  RegView view, std::vector<std::wstring>& out) = 0;
    [[nodiscard]] virtual WinError Flush(RegRoot root, const std::wstring& path, RegView view) = 0;
};

}  // namespace platform
