// TTimer: calls OnTimer every Interval milliseconds on the user-interface thread while enabled.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/backend.h"
#include "ui/component.h"

namespace ui {

class TTimer : public TComponent {
  public:
    TTimer(TComponent& owner, std::wstring name);
    ~TTimer() override;
    std::wstring ClassName() const override { return L"TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t milliseconds);
    TNotifyEvent OnTimer;

    // One tick (the backend calls it); nothing while disabled.
    void Tick();

  protected:
    void Loaded() override;

  private:
    bool enabled_ = true;
    std::uint32_t interval_ = 1000;
    std::unique_ptr<TimerPeer> peer_;
};

}  // namespace ui
