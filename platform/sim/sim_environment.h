// Simulated environment: variables, command line, standard folders, version records and
// version resources of files, all set up by the machine and adjustable by tests.
#pragma once

#include <map>
#include <string>

#include "platform/environment.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_wow64.h"

namespace platform::sim {

class SimEnvironment final : public Environment {
  public:
    SimEnvironment(SimWow64& wow64, SimFiles& files);

    std::optional<std::wstring> GetVariable(const std::wstring& name) override;
    bool SetVariable(const std::wstring& name, const std::optional<std::wstring>& value) override;
    std::wstring CommandLine() override { return commandLine_; }
    std::vector<std::wstring> Arguments() override;
    std::wstring ModulePath() override { return modulePath_; }
    std::wstring FullPath(const std::wstring& path) override;
    std::optional<std::wstring> FolderPath(int csidlValue) override;
    std::wstring SystemDirectory() override { return L"C:\\Windows\\system32"; }
    std::wstring WindowsDirectory() override { return L"C:\\Windows"; }
    Lookup IsWow64Process(bool& isWow64) override;
    Lookup DisableFsRedirection(std::uintptr_t& oldState) override;
    Lookup RevertFsRedirection(std::uintptr_t oldState) override;
    bool GetVersionRecord(bool extended, OsVersionRecord& out) override;
    Lookup RtlGetVersion(OsVersionRecord& out) override;
    std::uint32_t FileVersionInfoSize(const std::wstring& path) override;
    bool FileVersionInfo(const std::wstring& path, std::uint32_t size, Bytes& block) override;
    bool QueryFixedFileInfo(const Bytes& block, FixedFileInfo& out, std::uint32_t& length) override;
    ScreenInfo Screen() override { return screen_; }

    // Set-up by tests.
    void SetProgram(const std::wstring& modulePath, const std::wstring& arguments);
    // The module path and the whole command line as they stand (the program name quoted or not).
    void SetCommandLine(const std::wstring& modulePath, const std::wstring& commandLine) {
        modulePath_ = modulePath;
        commandLine_ = commandLine;
    }
    void SetFolder(int csidlValue, const std::wstring& path) { folders_[csidlValue] = path; }
    // The record RtlGetVersion gives and the one GetVersionEx gives (which may lie).
    void SetVersion(const OsVersionRecord& real, const OsVersionRecord& reported);
    void SetGetVersionExFails(bool extendedFails, bool plainFails);
    void SetMissingFunctions(bool isWow64Process, bool redirection, bool rtlGetVersion);
    void SetRtlGetVersionFails(bool fails) { rtlFails_ = fails; }
    void SetFileVersion(const std::wstring& path, std::uint32_t ms, std::uint32_t ls);
    void SetScreen(ScreenInfo screen) { screen_ = screen; }
    // The folder relative paths start from, without a trailing backslash.
    void SetCurrentFolder(const std::wstring& folder) { currentFolder_ = folder; }

    static OsVersionRecord Windows10();
    static OsVersionRecord Windows7Sp1();

  private:
    SimWow64& wow64_;
    SimFiles& files_;
    std::map<std::wstring, std::pair<std::wstring, std::wstring>>
        variables_;  // upper -> name, value
    std::map<int, std::wstring> folders_;
    std::wstring commandLine_;
    std::wstring modulePath_;
    OsVersionRecord real_;
    OsVersionRecord reported_;
    bool extendedFails_ = false;
    bool plainFails_ = false;
    bool hasIsWow64Process_ = true;
    bool hasRedirection_ = true;
    bool hasRtlGetVersion_ = true;
    bool rtlFails_ = false;
    std::map<std::filesystem::path, FixedFileInfo> versions_;
    ScreenInfo screen_{1920, 1080, 96};
    std::wstring currentFolder_ = L"C:\\Users\\user";
};

}  // namespace platform::sim
