/*
 * Declares Win32Files, the Files port on the Win32 file API. Each method opens and closes its own
 * handles, so the calls share no state and need no order.
 */
#pragma once

#include "platform/files.h"

namespace platform::win32 {

class Win32Files final : public Files {
  public:
    ReadResult ReadAll(const std::wstring& path) override;
    WinError WriteAll(const std::wstring& path, const Bytes& data) override;
    WinError Copy(const std::wstring& from, const std::wstring& to, bool failIfExists) override;
    WinError CreateFolder(const std::wstring& path) override;
    WinError Delete(const std::wstring& path) override;
    WinError RemoveFolder(const std::wstring& path) override;
    std::optional<std::uint32_t> GetAttributes(const std::wstring& path) override;
    WinError SetAttributes(const std::wstring& path, std::uint32_t attributes) override;
    std::vector<FindEntry> Find(const std::wstring& pattern) override;
};

}  // namespace platform::win32
