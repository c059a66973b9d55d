// A form: one top-level window holding controls. Graphic controls are drawn by the form itself;
// mouse messages reach the control under the cursor, the one that took the press keeps them
// until the release (capture), and a release over it clicks it. Keys reach the focused control,
// then the form; Tab and Shift+Tab move the focus.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/component.h"
#include "ui/message.h"
#include "ui/region.h"
#include "ui/repaint_areas.h"

namespace ui {

enum class BorderStyle { None, Single, Sizeable, Dialog };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
enum class CloseAction { None, Hide, Free, Minimize };

inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;

using TCloseEvent = std::function<void(TComponent& sender, CloseAction& action)>;

class TForm : public TWinControl {
  public:
    // Forms belong to the application: app.CreateForm<TMyForm>(...).
    TForm(TComponent& application, std::wstring name);
    ~TForm() override;

    std::wstring ClassName() const override { return L"TForm"; }
    bool HasOwnWindow() const override { return false; }  // its window is the FormPeer

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style);
    bool SystemMenu() const { return systemMenu_; }
    void SetSystemMenu(bool on);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

    // Left/Top are the window's screen position, Width/Height its outer size.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    // Window outline; nothing: rectangular.
    const std::optional<RegionData>& Region() const { return region_; }
    void SetRegion(std::optional<RegionData> region);

    void Show();
    void Hide() { SetVisible(false); }
    // Hands the backend, to decode ahead of the paint, the pictures a paint of the whole form
    // would draw now: the shown images of the form and of its children without a window of
    // their own, in the order they are painted.
    void DecodeShownPicturesAhead();
    // Runs OnClose; the main form's close ends the application, others are hidden.
    void Close();
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    bool Active() const { return active_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    // Every message of the form's window comes here; the default dispatches it.
    virtual void WndProc(Message& message);
    // The message map: handles what the form knows, else DefaultHandler.
    virtual void Dispatch(Message& message);
    void DefaultHandler(Message& message);
    // Sends a message to the form's own window procedure (SendMessage).
    std::intptr_t Perform(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Queues a message for the form's window (Backend::PostWindowMessage); it arrives through
    // WndProc once the toolkit's thread handles its queue. May be called from any thread while
    // the form exists; false (nothing queued) before the form has its window (Show or Handle
    // on the toolkit's thread create it) and once it is being destroyed. A worker that might
    // outlive the form keeps Handle() instead and posts through the backend.
    bool Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    // The control at a client point: last created first, visible ones only.
    TControl* ControlAtPos(Point client, bool allowDisabled, bool allowWinControls = false,
                           bool allLevels = false) const;
    // The control holding the mouse between a press and its release.
    TControl* CaptureControl() const { return capture_; }

    // The controls Tab reaches now, in order (ui/focus_chain.h).
    std::vector<TControl*> FocusChain() const;
    // The control with the keyboard focus while it can have it, else none (the form itself).
    TControl* FocusedControl() const;
    // Moves the focus (none: the form); the backend draws the mark around the focused control.
    void FocusControl(TControl* control);
    // Tab and Shift+Tab: the next or the previous control of the chain, round.
    void MoveFocus(bool backward);
    // The window takes every key itself (it has tab stops or a key handler) instead of leaving
    // Tab, Enter, Escape and the arrows to dialog navigation.
    bool WantsKeys() const;
    // Keys the focused control left (Escape, Ctrl+digits, ...).
    TKeyEvent OnKeyDown;
    // The left press and release the mouse would make at a control's centre, then its click
    // (what Space or Enter does to a button).
    void PressControl(TControl& control);

    // A control as a screen reader sees it: its name, role and value with the state from the
    // model (focus, pressed, enabled).
    AccessibleDescription Describe(const TControl& control) const;
    // A control's name, value or state changed: screen readers hear of it while it is in the
    // focus chain.
    void Announce(const TControl& control, AccessEvent event);

    FormPeer* Window() const { return window_.get(); }
    std::uintptr_t Handle();
    void HandleNeeded();
    // Marks an area of the client for repainting; while a PaintBatch of the form lives, the
    // areas are collected instead and handed to the window in one request when the outermost
    // ends.
    void InvalidateArea(const Rect& area);

    // Called by the backend.
    void FireCreate();
    void FireDestroy();
    void ActivatedBySystem(bool active);
    void MovedBySystem(int left, int top);

  protected:
    void Changed() override;
    void BeforeDestruction() override { FireDestroy(); }
    // The constructor is done: OnCreate runs.
    void Loaded() override { FireCreate(); }

  public:
    // A control leaves the form: it can no longer hold the mouse.
    void ForgetControl(const TControl& control);

  private:
    friend class PaintBatch;
    void MouseMessage(Message& message);
    void KeyMessage(Message& message);
    void PlaceOnFirstShow();
    void RequestRepaint(const std::vector<Rect>& areas);

    std::wstring caption_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    bool systemMenu_ = true;
    FormPosition position_ = FormPosition::Designed;
    bool doubleBuffered_ = false;
    std::optional<RegionData> region_;
    int modalResult_ = kMrNone;
    bool modal_ = false;
    bool active_ = false;
    bool placed_ = false;
    bool destroyed_ = false;
    TControl* capture_ = nullptr;
    TControl* focused_ = nullptr;
    int paintBatches_ = 0;
    RepaintAreas batched_;  // what the batches collected
    std::unique_ptr<FormPeer> window_;
    // The window's handle for Post from other threads: set once the window exists, cleared
    // before it goes.
    std::atomic<std::uintptr_t> postTarget_{0};
};

// Client coordinates packed into a mouse message's lParam (signed 16-bit each).
inline std::intptr_t PointToLParam(Point p) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(p.y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(p.x & 0xFFFF));
}
inline Point LParamToPoint(std::intptr_t l) {
    return {static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF)};
}

// Changes of many controls at once (a page, language or skin switch, an animation step) repaint
// the window once: the form's invalidations are collected while the batch lives (overlapping
// ones joined, those apart kept apart) and handed to the window in one request when the
// outermost batch ends, so messages handled in between (ProcessMessages, which would paint what
// is invalid) paint nothing of the change yet.
class PaintBatch {
  public:
    explicit PaintBatch(TForm& form);
    ~PaintBatch();
    PaintBatch(const PaintBatch&) = delete;
    PaintBatch& operator=(const PaintBatch&) = delete;

  private:
    TForm& form_;
};

}  // namespace ui
