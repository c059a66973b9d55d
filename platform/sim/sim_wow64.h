// The 32-bit-on-64-bit facts of a simulated machine and the per-thread redirection switch.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::sim {

class SimWow64 {
  public:
    SimWow64(bool os64, bool process32) : os64_(os64), process32_(process32) {}

    bool Os64() const { return os64_; }
    bool Process32() const { return process32_; }
    bool IsWow64() const { return os64_ && process32_; }
    // The bitness of the process that runs now (another program of the machine may run for a
    // while: SimMachine::RunAsProcess).
    void SetProcess32(bool process32) { process32_ = process32; }

    bool RedirectionOn() const;
    void SetRedirection(bool on);

    // Redirects "<windows>\System32\..." to "<windows>\SysWOW64\..." while it applies.
    std::wstring Redirect(const std::wstring& path) const;

  private:
    bool os64_;
    bool process32_;
    mutable std::mutex mutex_;
    std::map<std::thread::id, bool> disabled_;
};

}  // namespace platform::sim
