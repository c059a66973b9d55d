/*
 * Declares the Win32 registry adapter. Each operation names its key afresh by root, path and view
 * rather than through a held key handle, and each reports its outcome as a WinError code.
 */
#pragma once

#include "platform/registry.h"

namespace platform::win32 {

class Win32Registry final : public Registry {
  public:
    WinError CreateKey(RegRoot root, const std::wstring& path, RegView view) override;
    WinError OpenKey(RegRoot root, const std::wstring& path, RegView view) override;
    WinError SetValue(RegRoot root, const std::wstring& path, RegView view,
                      const std::wstring& name, const RegValue& value) override;
    WinError QueryValue(RegRoot root, const std::wstring& path, RegView view,
                        const std::wstring& name, RegValue& out) override;
    WinError DeleteValue(RegRoot root, const std::wstring& path, RegView view,
                         const std::wstring& name) override;
    WinError DeleteKey(RegRoot root, const std::wstring& path, RegView view) override;
    // The two enumerations hand back only names through out; a value's data is read by name
    // through QueryValue.
    WinError EnumSubkeys(RegRoot root, const std::wstring& path, RegView view,
                         std::vector<std::wstring>& out) override;
    WinError EnumValueNames(RegRoot root, const std::wstring& path, RegView view,
                            std::vector<std::wstring>& out) override;
    WinError Flush(RegRoot root, const std::wstring& path, RegView view) override;
};

}  // namespace platform::win32
