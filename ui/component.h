// Components of a window: owned by their owner in creation order, each with a name and a Tag.
// Controls add a parent, bounds, visibility, an enabled state, mouse and key events and what a
// screen reader says of them; windowed controls are the ones the operating system draws as
// windows of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/accessible.h"
#include "ui/geometry.h"
#include "ui/keyboard.h"

namespace ui {

class TApplication;
class TForm;
class TWinControl;
class Backend;

enum class MouseButton { Left, Right, Middle };

// Modifier keys and buttons held (MK_* bits of the mouse messages).
namespace shift {
inline constexpr unsigned kLeft = 0x01;
inline constexpr unsigned kRight = 0x02;
inline constexpr unsigned kShift = 0x04;
inline constexpr unsigned kCtrl = 0x08;
inline constexpr unsigned kMiddle = 0x10;
}  // namespace shift

class TComponent;
using TNotifyEvent = std::function<void(TComponent& sender)>;
using TMouseEvent =
    std::function<void(TComponent& sender, MouseButton button, unsigned shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent& sender, unsigned shift, int x, int y)>;

class TComponent {
  public:
    TComponent(TComponent& owner, std::wstring name);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual std::wstring ClassName() const = 0;

    const std::wstring& Name() const { return name_; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    TComponent* Owner() const { return owner_; }
    TApplication& App() const { return *app_; }
    Backend& GetBackend() const;

    // Owned components in creation order.
    std::size_t ComponentCount() const { return components_.size(); }
    TComponent& Component(std::size_t index) const { return *components_[index]; }
    TComponent* FindComponent(const std::wstring& name) const;

    // Creates a component owned by this one: Add<TImage>(L"LogoImage").
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto item = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *item;
        components_.push_back(std::move(item));
        static_cast<TComponent&>(ref).Loaded();
        return ref;
    }
    // Destroys an owned component (dynamic menu items, for instance).
    void RemoveComponent(TComponent& component);

  protected:
    // For the application and the forms, which have no owning component.
    TComponent(TApplication& app, std::wstring name);
    // Runs once the component sits in its owner's list.
    virtual void Loaded() {}
    // Runs while the component is still whole, right before its owner deletes it.
    virtual void BeforeDestruction() {}
    void DestroyComponents();

  private:
    TComponent* owner_ = nullptr;
    TApplication* app_ = nullptr;
    std::wstring name_;
    int tag_ = 0;
    std::vector<std::unique_ptr<TComponent>> components_;
};

class TControl : public TComponent {
  public:
    // The parent is the owner when the owner is a form, else none until SetParent.
    TControl(TComponent& owner, std::wstring name);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form the control sits on (through its parents), or none.
    TForm* ParentForm() const;

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    Rect BoundsRect() const { return bounds_; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Visible and every parent visible (a notebook page counts only while it is shown).
    virtual bool Showing() const;

    // Bounds in the client coordinates of the form.
    Rect FormRect() const;
    Point ClientToForm(Point p) const;

    virtual bool IsWindowed() const { return false; }

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    // Fires OnClick (the framework's Click).
    virtual void Click();

    // Keyboard focus: the form's Tab moves through the controls that are tab stops, by tab
    // order and then in reading order (top to bottom, left to right). The focused control gets
    // the keys first; Space and Enter press a button, a toggle or a page tab.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    TKeyEvent OnKeyDown;

    // What a screen reader says of the control. A change of the name, the value or the pressed
    // state of a control that can take the focus is announced.
    const std::wstring& AccessibleName() const { return accessName_; }
    AccessibleRole GetAccessibleRole() const { return accessRole_; }
    const std::wstring& AccessibleValue() const { return accessValue_; }
    bool Pressed() const { return pressed_; }
    void SetAccessibleName(const std::wstring& name);
    void SetAccessibleRole(AccessibleRole role) { accessRole_ = role; }
    void SetAccessibleValue(const std::wstring& value);
    void SetPressed(bool pressed);

  protected:
    // Something visible changed inside `area` (form coordinates); windowed controls also resync.
    virtual void Changed();
    void InvalidateArea(const Rect& area);
    void SetBoundsQuietly(int left, int top, int width, int height) {
        bounds_ = {left, top, left + width, top + height};
    }

  private:
    TWinControl* parent_ = nullptr;
    void Announce(AccessEvent event);

    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = false;
    int tabOrder_ = 0;
    std::wstring accessName_;
    AccessibleRole accessRole_ = AccessibleRole::None;
    std::wstring accessValue_;
    bool pressed_ = false;
};

// A control drawn by its form (images, labels, bevels).
class TGraphicControl : public TControl {
  public:
    using TControl::TControl;
};

class ControlPeer;

// A control with children or a window of its own.
class TWinControl : public TControl {
  public:
    TWinControl(TComponent& owner, std::wstring name);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }
    // Children in creation order (the later ones lie on top).
    const std::vector<TControl*>& Controls() const { return children_; }
    // Whether the backend gives this control a window of its own (containers such as notebook
    // pages are drawn by their form and have none).
    virtual bool HasOwnWindow() const { return true; }

    // The backend's counterpart, created when the form's window exists.
    ControlPeer* Peer() const { return peer_.get(); }
    void CreatePeer();
    void DestroyPeer();

  protected:
    void Changed() override;
    void Loaded() override;

  private:
    friend class TControl;
    std::vector<TControl*> children_;
    std::unique_ptr<ControlPeer> peer_;
};

}  // namespace ui
