// COM helpers of the adapters: one owner of an interface reference, and the one way the
// adapters set COM up for a thread.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <utility>

namespace platform::win32 {

// Owns one reference to a COM interface and releases it on every path.
template <typename T>
class ComRef {
  public:
    ComRef() = default;
    explicit ComRef(T* p) : p_(p) {}
    ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The out parameter of a call that hands out a reference; a reference held is released.
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    // Gives the reference up to the caller, who then releases it.
    T* detach() { return std::exchange(p_, nullptr); }
    void reset() {
        if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
    }

  private:
    T* p_ = nullptr;
};

// COM for the calling thread, as the ports document it: CoInitialize(nullptr), a
// single-threaded apartment. Every successful call is balanced by one LeaveComApartment.
inline HRESULT EnterComApartment() {
    return CoInitialize(nullptr);
}
inline void LeaveComApartment() {
    CoUninitialize();
}

}  // namespace platform::win32
