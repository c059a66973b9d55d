/*
 * Declares Win32Environment, the Environment port on the Windows API, overriding the port's
 * members: environment variables, the command line and its arguments, the module, full, folder and
 * system paths, WOW64 and file-system redirection, OS and file version records, and screen
 * information.
 */
#pragma once

#include "platform/environment.h"

namespace platform::win32 {

class Win32Environment final : public Environment {
  public:
    std::optional<std::wstring> GetVariable(const std::wstring& name) override;
    bool SetVariable(const std::wstring& name, const std::optional<std::wstring>& value) override;
    std::wstring CommandLine() override;
    std::vector<std::wstring> Arguments() override;
    std::wstring ModulePath() override;
    std::wstring FullPath(const std::wstring& path) override;
    std::optional<std::wstring> FolderPath(int csidlValue) override;
    std::wstring SystemDirectory() override;
    std::wstring WindowsDirectory() override;
    Lookup IsWow64Process(bool& isWow64) override;
    // DisableFsRedirection writes oldState through a reference; RevertFsRedirection takes that
    // value back by value, so a caller keeps it between the two calls.
    Lookup DisableFsRedirection(std::uintptr_t& oldState) override;
    Lookup RevertFsRedirection(std::uintptr_t oldState) override;
    bool GetVersionRecord(bool extended, OsVersionRecord& out) override;
    Lookup RtlGetVersion(OsVersionRecord& out) override;
    std::uint32_t FileVersionInfoSize(const std::wstring& path) override;
    bool FileVersionInfo(const std::wstring& path, std::uint32_t size, Bytes& block) override;
    bool QueryFixedFileInfo(const Bytes& block, FixedFileInfo& out, std::uint32_t& length) override;
    ScreenInfo Screen() override;
};

}  // namespace platform::win32
