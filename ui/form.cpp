/*
 * Turns backend window messages into the form's events. Mouse messages go to the topmost enabled
 * control under the point, and the pressing control captures the mouse until release. Key messages
 * drive Tab movement over the focus chain and Space or Enter presses of button-like controls. The
 * window peer is created lazily by HandleNeeded, which also creates the peers of windowed
 * children. Repaints pass through InvalidateArea, where PaintBatch objects nest and merge areas
 * until the outermost one ends.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/focus_chain.h"
#include "ui/image.h"
#include "ui/paint_order.h"

namespace ui {
namespace {

// Down and up of one button map alike; anything else, left messages included, gives Left.
MouseButton ButtonOf(std::uint32_t message) {
    switch (message) {
        case msg::kRButtonDown:
        case msg::kRButtonUp:
            return MouseButton::Right;
        case msg::kMButtonDown:
        case msg::kMButtonUp:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

}  // namespace

TForm::TForm(TComponent& application, std::wstring name)
    : TWinControl(application, std::move(name)) {
    // Forms start hidden until Show.
    SetVisible(false);
}

TForm::~TForm() {
    // Cleared first, so Post finds 0 and returns false while components and the window are torn
    // down.
    postTarget_.store(0);
    DestroyComponents();
    window_.reset();
}

void TForm::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    if (window_) window_->Sync();
}

void TForm::SetBorderStyle(BorderStyle style) {
    // Client size is read with the old style and reapplied with the new, so the client area keeps
    // its size and the outer bounds follow the frame.
    const int cw = ClientWidth(), ch = ClientHeight();
    borderStyle_ = style;
    SetClientSize(cw, ch);
    if (window_) window_->Sync();
}

void TForm::SetSystemMenu(bool on) {
    systemMenu_ = on;
    if (window_) window_->Sync();
}

int TForm::ClientWidth() const {
    return Width() - GetBackend().FrameExtra(*this).width;
}
int TForm::ClientHeight() const {
    return Height() - GetBackend().FrameExtra(*this).height;
}

void TForm::SetClientSize(int width, int height) {
    const Size extra = GetBackend().FrameExtra(*this);
    SetBounds(Left(), Top(), width + extra.width, height + extra.height);
}

Point TForm::ScreenToClient(Point screen) const {
    const Point origin = ClientToScreen({0, 0});
    return {screen.x - origin.x, screen.y - origin.y};
}

Point TForm::ClientToScreen(Point client) const {
    const Size extra = GetBackend().FrameExtra(*this);
    // Treats the frame extra as equal side borders, with the bottom as thick as a side and the
    // rest above: with extra {16, 39}, side is 8 and client (0, 0) lies at (Left + 8, Top + 31).
    const int side = extra.width / 2;
    return {client.x + Left() + side, client.y + Top() + extra.height - side};
}

void TForm::SetRegion(std::optional<RegionData> region) {
    region_ = std::move(region);
    if (window_) window_->Sync();
}

// Runs once; other positions keep their bounds. On a 1920x1080 screen a 400x300 form goes to (760,
// 390). MainFormCenter on the main form, or with no main form, centers on the screen.
void TForm::PlaceOnFirstShow() {
    if (placed_) return;
    placed_ = true;
    Size area = GetBackend().ScreenSize();
    Point origin{0, 0};
    if (position_ == FormPosition::MainFormCenter) {
        TForm* main = App().MainForm();
        if (main && main != this) {
            origin = {main->Left(), main->Top()};
            area = {main->Width(), main->Height()};
        }
    } else if (position_ != FormPosition::ScreenCenter) {
        return;
    }
    SetBounds(origin.x + (area.width - Width()) / 2, origin.y + (area.height - Height()) / 2,
              Width(), Height());
}

void TForm::Show() {
    HandleNeeded();
    PlaceOnFirstShow();
    const bool wasVisible = Visible();
    SetVisible(true);
    // OnShow fires only when the form becomes visible, not on a repeat Show.
    if (!wasVisible && OnShow) OnShow(*this);
    if (window_) window_->BringToFront();
}

void TForm::Close() {
    // The main form defaults to Free and others to Hide; OnClose may change the action, and None
    // cancels.
    CloseAction action = App().MainForm() == this ? CloseAction::Free : CloseAction::Hide;
    if (OnClose) OnClose(*this, action);
    if (action == CloseAction::None) return;
    // A modal form only gets Cancel as its result if none is set; ShowModal hides it once RunModal
    // returns.
    if (modal_) {
        if (modalResult_ == kMrNone) modalResult_ = kMrCancel;
        return;
    }
    // The main form ends the application whatever action was chosen; Free on any other form hides
    // it.
    if (App().MainForm() == this) {
        App().Terminate();
    } else if (action == CloseAction::Minimize) {
        App().Minimize();
    } else {
        Hide();
    }
}

// modal_ is cleared and the form hidden on both the normal and the throwing exit.
int TForm::ShowModal() {
    modalResult_ = kMrNone;
    modal_ = true;
    Show();
    try {
        window_->RunModal();
    } catch (...) {
        modal_ = false;
        Hide();
        throw;
    }
    modal_ = false;
    Hide();
    if (modalResult_ == kMrNone) modalResult_ = kMrCancel;
    return modalResult_;
}

void TForm::WndProc(Message& message) {
    Dispatch(message);
}

void TForm::Dispatch(Message& message) {
    if (IsMouseMessage(message.message)) {
        MouseMessage(message);
        // Mouse messages also reach the default handler after the form's own handling.
        DefaultHandler(message);
        return;
    }
    switch (message.message) {
        case msg::kClose:
            Close();
            return;
        case msg::kKeyDown:
            KeyMessage(message);
            return;
        case msg::kGetDlgCode:
            // Without handlers or tab stops the message goes to the default handler.
            if (!WantsKeys()) break;
            message.result = 0x4;  // DLGC_WANTALLKEYS: Tab, Enter and Escape come to the window
            return;
        default:
            break;
    }
    DefaultHandler(message);
}

void TForm::KeyMessage(Message& message) {
    auto key = static_cast<unsigned>(message.wParam);
    const unsigned shiftState = GetBackend().KeyShift();
    TControl* target = FocusedControl();
    // Ctrl+Tab goes to the handlers instead; Shift+Tab moves backward.
    if (key == vk::kTab && (shiftState & shift::kCtrl) == 0) {
        MoveFocus((shiftState & shift::kShift) != 0);
        return;
    }
    if (target && target->OnKeyDown) target->OnKeyDown(*target, key, shiftState);
    // A key of 0 at this point stops all further processing.
    if (key == 0) return;
    const AccessibleRole role = target ? target->GetAccessibleRole() : AccessibleRole::None;
    const bool pressable = role == AccessibleRole::PushButton ||
                           role == AccessibleRole::ToggleButton || role == AccessibleRole::PageTab;
    // Only without modifier keys, so Shift+Space reaches the form's handler.
    if (pressable && shiftState == 0 && (key == vk::kSpace || key == vk::kReturn)) {
        PressControl(*target);
        return;
    }
    if (OnKeyDown) OnKeyDown(*this, key, shiftState);
    if (key != 0) DefaultHandler(message);
}

void TForm::PressControl(TControl& control) {
    // The synthetic press is at the control's center, in its local coordinates.
    const int x = control.Width() / 2, y = control.Height() / 2;
    capture_ = &control;
    if (control.OnMouseDown) control.OnMouseDown(control, MouseButton::Left, shift::kLeft, x, y);
    // A press handler may have removed the control (it then left the form's capture).
    if (capture_ != &control) return;
    // Cleared before OnMouseUp, as the mouse release path does.
    capture_ = nullptr;
    if (control.OnMouseUp) control.OnMouseUp(control, MouseButton::Left, 0, x, y);
    control.Click();
}

std::vector<TControl*> TForm::FocusChain() const {
    return ui::FocusChain(*this);
}

TControl* TForm::FocusedControl() const {
    // Focus left on a control that is now hidden or disabled reads as none, though focused_ keeps
    // it.
    if (!focused_ || !focused_->Showing() || !focused_->Enabled()) return nullptr;
    return focused_;
}

void TForm::FocusControl(TControl* control) {
    if (control == focused_) return;
    // Both the old and the new focus rectangle are repainted.
    if (focused_) InvalidateArea(focused_->FormRect());
    focused_ = control;
    if (!focused_) return;
    InvalidateArea(focused_->FormRect());
    Announce(*focused_, AccessEvent::Focus);
}

void TForm::MoveFocus(bool backward) {
    const std::vector<TControl*> chain = FocusChain();
    if (chain.empty()) return;
    const auto at = std::find(chain.begin(), chain.end(), FocusedControl());
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    std::ptrdiff_t next = 0;
    // With nothing focused, Tab picks the first control and Shift+Tab the last.
    if (at == chain.end()) {
        next = backward ? count - 1 : 0;
    } else {
        // Adding count - 1 steps back without going negative: with 4 controls, backward from index
        // 0 gives (0 + 3) % 4 = 3.
        next = ((at - chain.begin()) + (backward ? count - 1 : 1)) % count;
    }
    FocusControl(chain[static_cast<std::size_t>(next)]);
}

bool TForm::WantsKeys() const {
    // The dialog code request is claimed only while a handler or a tab stop needs the keys.
    return static_cast<bool>(OnKeyDown) || !FocusChain().empty();
}

AccessibleDescription TForm::Describe(const TControl& control) const {
    AccessibleDescription d;
    d.name = control.AccessibleName();
    d.role = control.GetAccessibleRole();
    d.value = control.AccessibleValue();
    if (control.Pressed()) d.state |= access_state::kPressed;
    if (!control.Enabled()) d.state |= access_state::kUnavailable;
    if (!control.Showing()) d.state |= access_state::kInvisible;
    if (control.TabStop()) d.state |= access_state::kFocusable;
    if (&control == FocusedControl()) d.state |= access_state::kFocused;
    return d;
}

void TForm::Announce(const TControl& control, AccessEvent event) {
    if (!window_) return;
    const std::vector<TControl*> chain = FocusChain();
    const auto at = std::find(chain.begin(), chain.end(), &control);
    if (at == chain.end()) return;
    // The control is named by its 1-based place in the focus chain.
    window_->Announce(static_cast<int>(at - chain.begin()) + 1, event);
}

void TForm::DefaultHandler(Message& message) {
    if (window_) window_->DefaultHandler(message);
}

std::intptr_t TForm::Perform(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    Message m;
    // Handle 0 when there is no window; Perform never creates one and runs WndProc synchronously.
    m.window = window_ ? window_->Handle() : 0;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.cursor = App().CursorPos();
    WndProc(m);
    return m.result;
}

// Uses only the stored target, so no window is created here.
bool TForm::Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const std::uintptr_t target = postTarget_.load();
    return target != 0 && GetBackend().PostWindowMessage(target, message, wParam, lParam);
}

namespace {

bool Hit(const TControl& c, Point p, bool allowDisabled) {
    return c.Visible() && (allowDisabled || c.Enabled()) && c.BoundsRect().Contains(p);
}

// p is in the container's client coordinates; the recursion shifts it by the child's Left and Top.
TControl* FindAt(const TWinControl& container, Point p, bool allowDisabled, bool allowWin,
                 bool allLevels) {
    const auto& children = container.Controls();
    // Windowed controls lie above the drawn ones; among each kind the last created is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* win = dynamic_cast<TWinControl*>(*it);
        if (!win || !Hit(*win, p, allowDisabled)) continue;
        if (allLevels) {
            const Point inner{p.x - win->Left(), p.y - win->Top()};
            if (TControl* found = FindAt(*win, inner, allowDisabled, allowWin, true)) return found;
        }
        if (allowWin) return win;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->IsWindowed() && Hit(**it, p, allowDisabled)) return *it;
    }
    return nullptr;
}

}  // namespace

TControl* TForm::ControlAtPos(Point client, bool allowDisabled, bool allowWinControls,
                              bool allLevels) const {
    return FindAt(*this, client, allowDisabled, allowWinControls, allLevels);
}

void TForm::MouseMessage(Message& message) {
    const Point p = LParamToPoint(message.lParam);
    // Keeps the five bits from kLeft to kMiddle.
    const auto keys = static_cast<unsigned>(message.wParam & 0x1F);
    auto fire = [&](TControl* target, auto&& event, auto... args) {
        TComponent& sender = target ? static_cast<TComponent&>(*target) : *this;
        // Coordinates are local to the target, or form client coordinates when there is none.
        const Point local =
            target ? Point{p.x - target->FormRect().left, p.y - target->FormRect().top} : p;
        if (event) event(sender, args..., local.x, local.y);
    };
    switch (message.message) {
        case msg::kLButtonDown:
        case msg::kRButtonDown:
        case msg::kMButtonDown: {
            // Windowed containers never become targets themselves; with no control hit, the form's
            // own handlers get the event.
            TControl* target = ControlAtPos(p, false, false, true);
            capture_ = target;
            fire(target, target ? target->OnMouseDown : OnMouseDown, ButtonOf(message.message),
                 keys);
            return;
        }
        case msg::kMouseMove: {
            // While captured, moves go to the capturing control even outside it.
            TControl* target = capture_ ? capture_ : ControlAtPos(p, false, false, true);
            fire(target, target ? target->OnMouseMove : OnMouseMove, keys);
            return;
        }
        case msg::kLButtonUp:
        case msg::kRButtonUp:
        case msg::kMButtonUp: {
            TControl* target = capture_ ? capture_ : ControlAtPos(p, false, false, true);
            // A release over a control pressed elsewhere on the form gives no click; a press on a
            // control clicks it only if the release lies inside its rectangle, and a press and
            // release both on the bare form click the form.
            const bool pressedHere = capture_ == target;
            capture_ = nullptr;
            fire(target, target ? target->OnMouseUp : OnMouseUp, ButtonOf(message.message), keys);
            if (message.message != msg::kLButtonUp || !pressedHere) return;
            if (target && target->FormRect().Contains(p)) {
                target->Click();
            } else if (!target) {
                Click();
            }
            return;
        }
        default:
            return;
    }
}

// Called by SetParent when a control leaves, so no stale capture or focus remains.
void TForm::ForgetControl(const TControl& control) {
    if (capture_ == &control) capture_ = nullptr;
    if (focused_ == &control) focused_ = nullptr;
}

std::uintptr_t TForm::Handle() {
    HandleNeeded();
    return window_->Handle();
}

// The window exists and postTarget_ is set before child peers are created, so each
// TWinControl::Loaded that runs later sees Window() and creates its peer.
void TForm::HandleNeeded() {
    if (window_) return;
    window_ = GetBackend().CreateFormPeer(*this);
    postTarget_.store(window_->Handle());
    CreatePeer();
    window_->Sync();
}

// Gathers the non-empty pictures of images that DrawnControls reports for the client area and
// passes them to the backend in one call.
void TForm::DecodeShownPicturesAhead() {
    std::vector<Picture> pictures;
    for (const DrawnControl& drawn : DrawnControls(*this, {0, 0, ClientWidth(), ClientHeight()}))
        if (const auto* image = dynamic_cast<const TImage*>(drawn.control);
            image && !image->GetPicture().Empty())
            pictures.push_back(image->GetPicture());
    GetBackend().DecodeAhead(pictures);
}

void TForm::InvalidateArea(const Rect& area) {
    // While a batch is open, areas are only collected; outside one, empty areas are dropped.
    if (paintBatches_ > 0) {
        batched_.Add(area);
        return;
    }
    if (area.Width() > 0 && area.Height() > 0) RequestRepaint({area});
}

void TForm::RequestRepaint(const std::vector<Rect>& areas) {
    // Requests are dropped while there is no window or the form is hidden.
    if (window_ && Visible()) window_->Invalidate(areas);
}

PaintBatch::PaintBatch(TForm& form) : form_(form) {
    ++form_.paintBatches_;
}

PaintBatch::~PaintBatch() {
    // Only the outermost batch flushes, and Take empties the collection.
    if (--form_.paintBatches_ > 0 || form_.batched_.Empty()) return;
    form_.RequestRepaint(form_.batched_.Take());
}

// Unlike TWinControl::Changed, this only resyncs the window: no invalidation and no child
// propagation.
void TForm::Changed() {
    if (window_) window_->Sync();
}

void TForm::FireCreate() {
    if (OnCreate) OnCreate(*this);
}

void TForm::FireDestroy() {
    // Fires OnDestroy at most once.
    if (destroyed_) return;
    destroyed_ = true;
    if (OnDestroy) OnDestroy(*this);
}

void TForm::ActivatedBySystem(bool active) {
    // Repeated notifications of the same state fire nothing.
    if (active == active_) return;
    active_ = active;
    if (active && OnActivate) OnActivate(*this);
    if (!active && OnDeactivate) OnDeactivate(*this);
}

void TForm::MovedBySystem(int left, int top) {
    // The system already moved the window, so bounds change without Changed and nothing is synced
    // back or repainted.
    SetBoundsQuietly(left, top, Width(), Height());
}

}  // namespace ui
