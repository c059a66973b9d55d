// Simulated registry: one tree per root, names compared without regard to case, the 32-bit
// view of HKLM\SOFTWARE kept below WOW6432Node on a 64-bit machine, and an optional
// non-elevated mode in which machine-wide keys refuse writes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/sim_wow64.h"

namespace platform::sim {

class SimRegistry final : public Registry {
  public:
    explicit SimRegistry(const SimWow64& wow64);
    ~SimRegistry() override;

    WinError CreateKey(RegRoot root, const std::wstring& path, RegView view) override;
    WinError OpenKey(RegRoot root, const std::wstring& path, RegView view) override;
    WinError SetValue(RegRoot root, const std::wstring& path, RegView view,
                      const std::wstring& name, const RegValue& value) override;
    WinError QueryValue(RegRoot root, const std::wstring& path, RegView view,
                        const std::wstring& name, RegValue& out) override;
    WinError DeleteValue(RegRoot root, const std::wstring& path, RegView view,
                         const std::wstring& name) override;
    WinError DeleteKey(RegRoot root, const std::wstring& path, RegView view) override;
    WinError EnumSubkeys(RegRoot root, const std::wstring& path, RegView view,
                         std::vector<std::wstring>& out) override;
    WinError EnumValueNames(RegRoot root, const std::wstring& path, RegView view,
                            std::vector<std::wstring>& out) override;
    WinError Flush(RegRoot root, const std::wstring& path, RegView view) override;

    // Non-elevated: writes below HKLM and HKCR fail with access denied.
    void SetElevated(bool elevated) { elevated_ = elevated; }
    int flushCount() const { return flushes_; }

    struct Node;

  private:
    Node* Find(RegRoot root, const std::wstring& path, RegView view) const;
    std::vector<std::wstring> Components(RegRoot root, const std::wstring& path,
                                         RegView view) const;
    bool WriteAllowed(RegRoot root) const;

    const SimWow64& wow64_;
    std::map<RegRoot, std::unique_ptr<Node>> roots_;
    bool elevated_ = true;
    int flushes_ = 0;
};

}  // namespace platform::sim
