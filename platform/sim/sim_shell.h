// Simulated shell links: COM initialisation is counted per machine, links and persist-file
// objects are handles, and a saved link is a small file in the simulated file system that
// holds its target path.
#pragma once

#include <map>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/sim/sim_handles.h"

namespace platform::sim {

class SimShell final : public Shell {
  public:
    SimShell(Files& files, SimHandles& handles) : files_(files), handles_(handles) {}

    HResult InitializeCom() override;
    void UninitializeCom() override;
    HResult CreateShellLink(Handle& link) override;
    HResult SetLinkPath(Handle link, const std::wstring& target) override;
    HResult QueryPersistFile(Handle link, Handle& persistFile) override;
    HResult SaveLink(Handle persistFile, const std::wstring& path, bool remember) override;
    void Release(Handle object) override;
    bool ReadLinkTarget(const std::wstring& path, std::wstring& target) override;

    // Inspection by tests: open CoInitialize calls, and COM objects not yet released.
    int ComInitCount() const { return comInit_; }
    std::size_t LiveObjects() const { return links_.size() + persists_.size(); }
    // While set, CreateShellLink fails (no shell-link class registered).
    void FailCreateShellLink(bool fail) { failCreate_ = fail; }

  private:
    Files& files_;
    SimHandles& handles_;
    int comInit_ = 0;
    bool failCreate_ = false;
    std::map<Handle, std::wstring> links_;  // link -> target path
    std::map<Handle, Handle> persists_;     // persist-file -> its link
};

}  // namespace platform::sim
