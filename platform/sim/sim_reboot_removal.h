// Simulated removal at the next restart: the machine never restarts, so the paths are only
// recorded in order.
#pragma once

#include <vector>

#include "platform/reboot_removal.h"

namespace platform::sim {

class SimRebootRemoval final : public RebootRemoval {
  public:
    WinError DeleteAtReboot(const std::wstring& path) override {
        if (refuse_ != err::kSuccess) return refuse_;
        pending_.push_back(path);
        return err::kSuccess;
    }
    // Every later request fails with this error (0: accepted again).
    void Refuse(WinError error) { refuse_ = error; }
    const std::vector<std::wstring>& pending() const { return pending_; }

  private:
    WinError refuse_ = err::kSuccess;
    std::vector<std::wstring> pending_;
};

}  // namespace platform::sim
