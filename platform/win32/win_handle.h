// Owner of a Win32 handle: `Close` is called on a valid one (neither null nor
// INVALID_HANDLE_VALUE) on every path. One scoper for every kind of handle the adapters own.
#pragma once

#include <windows.h>

#include <utility>

namespace platform::win32 {

template <typename H, auto Close>
class WinScoper {
  public:
    WinScoper() = default;
    explicit WinScoper(H h) : h_(h) {}
    ~WinScoper() { Reset(); }
    WinScoper(const WinScoper&) = delete;
    WinScoper& operator=(const WinScoper&) = delete;
    WinScoper(WinScoper&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    WinScoper& operator=(WinScoper&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, H{});
        }
        return *this;
    }
    H get() const { return h_; }
    bool valid() const { return h_ != H{} && reinterpret_cast<HANDLE>(h_) != INVALID_HANDLE_VALUE; }
    void Reset() {
        if (valid()) (void)Close(h_);
        h_ = H{};
    }
    // For a call that hands out a new handle: the old one is closed first.
    H* out() {
        Reset();
        return &h_;
    }

  private:
    H h_{};
};

// A kernel handle (CloseHandle).
using WinHandle = WinScoper<HANDLE, &CloseHandle>;

}  // namespace platform::win32
