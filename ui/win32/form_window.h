// The window of one form: paints its graphic controls double-buffered (the back buffer and the
// fonts kept between paints), hands every message to
// the form's window procedure, captures the mouse between a press and its release, applies
// the region, and routes the standard controls' notifications back to their model.
#pragma once

#include "ui/win32/windows_include.h"

#include <optional>
#include <vector>

#include "ui/backend.h"
#include "ui/region.h"
#include "ui/win32/painter.h"

namespace ui {
class TForm;
}

namespace ui::win32 {

class Win32Backend;

class FormWindow final : public FormPeer {
  public:
    FormWindow(Win32Backend& backend, TForm& form);
    ~FormWindow() override;

    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }
    void Sync() override;
    void Invalidate(const std::vector<Rect>& areas) override;
    void DefaultHandler(Message& message) override;
    void BringToFront() override;
    void RunModal() override;
    void Announce(int childId, AccessEvent event) override;

    HWND Hwnd() const { return hwnd_; }
    // The window object of a form's window, none for other windows or once it is destroyed.
    static FormWindow* FromHwnd(HWND hwnd);
    TForm& Form() const { return form_; }
    // WM_PAINT messages painted so far (what the paint batching is measured by).
    int Paints() const { return paints_; }
    static DWORD StyleFor(const TForm& form);
    static DWORD ExStyleFor(const TForm& form);

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void ApplyRegion();

    Win32Backend& backend_;
    TForm& form_;
    HWND hwnd_ = nullptr;
    // Kept from one paint to the next; freed with the window.
    PaintTools tools_;
    bool syncing_ = false;
    int paints_ = 0;
    bool regionApplied_ = false;
    std::optional<RegionData> appliedRegion_;
};

}  // namespace ui::win32
