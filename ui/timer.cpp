/*
 * TTimer stores its settings and, once Loaded has made the backend peer, asks it to Sync after
 * each change; Tick calls OnTimer under App().Guard only when enabled, with nonzero interval and a
 * handler.
 */
#include "ui/timer.h"

#include "ui/application.h"

namespace ui {

TTimer::TTimer(TComponent& owner, std::wstring name) : TComponent(owner, std::move(name)) {}

TTimer::~TTimer() = default;

void TTimer::Loaded() {
    peer_ = GetBackend().CreateTimerPeer(*this);
    peer_->Sync();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (peer_) peer_->Sync();
}

void TTimer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (peer_) peer_->Sync();
}

void TTimer::Tick() {
    if (!enabled_ || interval_ == 0 || !OnTimer) return;
    App().Guard([&] { OnTimer(*this); });
}

}  // namespace ui
