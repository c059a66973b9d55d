/*
 * Gives components an ownership tree, where each owner holds its components by unique_ptr and
 * frees them last first, and gives controls a separate parent tree of raw pointers that drives
 * coordinates, visibility and repainting. A control enters its parent's children_ list through
 * SetParent and leaves it on reparenting or destruction, telling its form to drop capture and
 * focus on it. Setters skip unchanged values and otherwise invalidate form rectangles through
 * ParentForm. Windowed controls also create, sync and destroy backend peers for themselves and,
 * recursively, for their windowed children.
 */
#include "ui/component.h"

#include <algorithm>
#include <optional>

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

// Copies the owner's application pointer so the whole tree reaches one application; joining the
// owner's list happens in Add, after construction.
TComponent::TComponent(TComponent& owner, std::wstring name)
    : owner_(&owner), app_(owner.app_), name_(std::move(name)) {}

TComponent::TComponent(TApplication& app, std::wstring name) : app_(&app), name_(std::move(name)) {}

TComponent::~TComponent() = default;

void TComponent::DestroyComponents() {
    // Last created first, as the framework frees them.
    while (!components_.empty()) {
        // Moved out and popped before the hook runs, so BeforeDestruction and FindComponent calls
        // made during it no longer see this component in the list.
        auto last = std::move(components_.back());
        components_.pop_back();
        // The hook runs while the object is still complete; reset then deletes it.
        last->BeforeDestruction();
        last.reset();
    }
}

Backend& TComponent::GetBackend() const {
    return app_->GetBackend();
}

// Searches only directly owned components, in creation order, so with duplicate names the earliest
// wins; nested owners are not searched.
TComponent* TComponent::FindComponent(const std::wstring& name) const {
    for (const auto& c : components_) {
        if (c->Name() == name) return c.get();
    }
    return nullptr;
}

// A component this one does not own is ignored.
void TComponent::RemoveComponent(TComponent& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    // Held in a local so erase does not delete it; it is deleted when doomed goes out of scope,
    // after BeforeDestruction.
    auto doomed = std::move(*it);
    components_.erase(it);
    doomed->BeforeDestruction();
}

// --- TControl ---

TControl::TControl(TComponent& owner, std::wstring name) : TComponent(owner, std::move(name)) {
    // Only a form owner becomes the parent automatically; other controls stay parentless until
    // SetParent.
    if (auto* form = dynamic_cast<TForm*>(&owner)) SetParent(form);
}

TControl::~TControl() {
    // Detaching removes this pointer from the parent's list and from the form's capture and focus.
    SetParent(nullptr);
}

// The old area is invalidated and the form told to forget the control while parent_ still points
// at the old parent, because FormRect and ParentForm both walk parent_. Passing the current parent
// is a no-op, which keeps the list free of duplicates.
void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        InvalidateArea(FormRect());
        if (TForm* form = ParentForm()) form->ForgetControl(*this);
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Only attaching repaints at the new place; detaching to null calls nothing more.
        Changed();
    }
}

// A control whose parents never reach a form gets null, and its repaint and announce calls then do
// nothing.
TForm* TControl::ParentForm() const {
    for (TWinControl* p = parent_; p; p = p->Parent()) {
        if (auto* form = dynamic_cast<TForm*>(p)) return form;
    }
    return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes clamp to zero: SetBounds(10, 20, -5, 30) stores {10, 20, 10, 50}.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    const Rect next{left, top, left + width, top + height};
    if (next == bounds_) return;
    // The old place and the new one in one repaint request.
    std::optional<PaintBatch> once;
    // While once holds a batch, the old area and the new one from Changed are collected and sent
    // together when once is destroyed at the end of the method.
    if (TForm* form = ParentForm()) once.emplace(*form);
    // Taken before bounds_ changes, since FormRect reads bounds_.
    const Rect before = FormRect();
    bounds_ = next;
    InvalidateArea(before);
    Changed();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Changed();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

// Recurses up the parents; a control with no parent depends only on its own flag.
bool TControl::Showing() const {
    if (!visible_) return false;
    return parent_ == nullptr || parent_->Showing();
}

// Adds the offsets of this control and each parent up to the first form, whose own position is
// excluded: point (0, 0) of a button at (5, 5) in a panel at (10, 20) on a form gives (15, 25).
Point TControl::ClientToForm(Point p) const {
    for (const TControl* c = this; c && !dynamic_cast<const TForm*>(c); c = c->Parent()) {
        p.x += c->Left();
        p.y += c->Top();
    }
    return p;
}

Rect TControl::FormRect() const {
    const Point origin = ClientToForm({0, 0});
    return {origin.x, origin.y, origin.x + Width(), origin.y + Height()};
}

void TControl::Click() {
    if (OnClick) OnClick(*this);
}

void TControl::SetAccessibleName(const std::wstring& name) {
    if (accessName_ == name) return;
    accessName_ = name;
    Announce(AccessEvent::Name);
}

void TControl::SetAccessibleValue(const std::wstring& value) {
    if (accessValue_ == value) return;
    accessValue_ = value;
    Announce(AccessEvent::Value);
}

void TControl::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    Announce(AccessEvent::State);
}

// Only forms announce, and TForm::Announce further skips controls outside its focus chain.
void TControl::Announce(AccessEvent event) {
    if (TForm* form = ParentForm()) form->Announce(*this, event);
}

void TControl::InvalidateArea(const Rect& area) {
    if (TForm* form = ParentForm()) form->InvalidateArea(area);
}

void TControl::Changed() {
    InvalidateArea(FormRect());
}

// --- TWinControl ---

TWinControl::TWinControl(TComponent& owner, std::wstring name) : TControl(owner, std::move(name)) {}

// The peer goes first; children are then detached over a copy of the list, because SetParent
// erases from children_. The children themselves stay alive, owned by their owners.
TWinControl::~TWinControl() {
    peer_.reset();
    for (TControl* child : std::vector<TControl*>(children_))
        child->SetParent(nullptr);
}

// Safe to call again: an existing peer is kept. Containers without their own window get no peer
// but still pass the call to their windowed children, and each peer is synced after its children's
// peers exist.
void TWinControl::CreatePeer() {
    if (!peer_ && HasOwnWindow()) peer_ = GetBackend().CreateControlPeer(*this);
    for (TControl* child : children_) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->CreatePeer();
    }
    if (peer_) peer_->Sync();
}

// Children's peers are released before this one's.
void TWinControl::DestroyPeer() {
    for (TControl* child : children_) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyPeer();
    }
    peer_.reset();
}

// Add calls this after construction; if the form has no window yet, HandleNeeded creates the peers
// later.
void TWinControl::Loaded() {
    TForm* form = ParentForm();
    if (form && form->Window()) CreatePeer();
}

// Besides repainting, a windowed control resyncs its peer and makes each windowed child repaint
// and resync in turn.
void TWinControl::Changed() {
    TControl::Changed();
    if (peer_) peer_->Sync();
    // Children's effective visibility and place follow their container.
    for (TControl* child : children_) {
        if (auto* win = dynamic_cast<TWinControl*>(child); win && !dynamic_cast<TForm*>(this)) {
            win->Changed();
        }
    }
}

}  // namespace ui
