/*
 * Answers accessibility queries for a form window's client area with an IAccessible object.
 * AnswerGetObject builds one per WM_GETOBJECT for OBJID_CLIENT. The object holds only the window
 * handle and looks the form up again on each call, so once the window is gone calls return
 * CO_E_OBJNOTCONNECTED. Child id n names the n-th control of the form's FocusChain and
 * CHILDID_SELF the client itself, and most per-child queries turn the id into a control through
 * Lookup. Children are simple elements without objects of their own; selection, navigation and
 * actions are not offered.
 */
#include "ui/win32/form_accessible.h"

#include <oleacc.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/win32/form_window.h"

namespace ui::win32 {
namespace {

// Graphic, None and any value outside the switch all report the graphic role.
LONG RoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::PushButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::ToggleButton:
            return ROLE_SYSTEM_CHECKBUTTON;
        case AccessibleRole::Slider:
            return ROLE_SYSTEM_SLIDER;
        case AccessibleRole::PageTab:
            return ROLE_SYSTEM_PAGETAB;
        case AccessibleRole::Text:
            return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::Graphic:
        case AccessibleRole::None:
            break;
    }
    return ROLE_SYSTEM_GRAPHIC;
}

// Fills out with a new BSTR for the caller to free; empty text yields null and S_FALSE, and a
// failed allocation E_OUTOFMEMORY.
HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

class FormAccessible final : public IAccessible {
  public:
    explicit FormAccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // All three interfaces are answered with the same pointer, since IAccessible derives from
        // IDispatch and IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        // The object deletes itself when the last reference is released.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered (clients use the interface's own methods).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        // The parent is the system's standard object for the same window.
        return CreateStdAccessibleObject(hwnd_, OBJID_WINDOW, IID_IDispatch,
                                         reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        TForm* form = Form();
        if (!form) return CO_E_OBJNOTCONNECTED;
        *count = static_cast<long>(form->FocusChain().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        // A valid child id still yields no object and S_FALSE, as simple elements have none; a bad
        // id passes on Lookup's error.
        return FAILED(found) ? found : S_FALSE;  // children are simple elements
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        if (FAILED(found)) return found;
        // Lookup has just checked that the form exists; the client itself is named by the form's
        // caption.
        return Text(control ? control->AccessibleName() : Form()->Caption(), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        if (FAILED(found)) return found;
        // The client itself has no value, which Text reports as S_FALSE.
        return Text(control ? control->AccessibleValue() : std::wstring(), value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Nothing(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        if (FAILED(found)) return found;
        role->vt = VT_I4;
        // The client itself reports the client role.
        role->lVal = control ? RoleOf(control->GetAccessibleRole()) : ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        if (FAILED(found)) return found;
        state->vt = VT_I4;
        // The client itself is only focusable.
        state->lVal = STATE_SYSTEM_FOCUSABLE;
        if (!control) return S_OK;
        // The model's state bits are the system's.
        unsigned bits = Form()->Describe(*control).state;
        // Describe's state is used directly as system state bits; a pressed toggle button
        // additionally reports checked.
        if (control->GetAccessibleRole() == AccessibleRole::ToggleButton && control->Pressed())
            bits |= STATE_SYSTEM_CHECKED;
        state->lVal = static_cast<LONG>(bits);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return Nothing(child, text);
    }
    // The help topic is never offered, whatever child is named.
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return Nothing(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        TForm* form = Form();
        if (!form) return CO_E_OBJNOTCONNECTED;
        focus->vt = VT_EMPTY;
        // When the window lacks keyboard focus, nothing is focused and the result is S_FALSE.
        if (GetFocus() != hwnd_) return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        const std::vector<TControl*> chain = form->FocusChain();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Ids are one-based; if the focused control is not in the chain, the client itself is
            // reported.
            if (chain[i] == form->FocusedControl()) focus->lVal = static_cast<LONG>(i + 1);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return Nothing(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        if (FAILED(found)) return found;
        RECT r{};
        if (control) {
            // FormRect is taken as client coordinates of this window.
            const Rect inForm = control->FormRect();
            r = {inForm.left, inForm.top, inForm.right, inForm.bottom};
        } else {
            GetClientRect(hwnd_, &r);
        }
        // Two points, the rectangle's corners, are mapped from client to screen coordinates before
        // width and height are taken.
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        if (end) end->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child) return E_POINTER;
        TForm* form = Form();
        if (!form) return CO_E_OBJNOTCONNECTED;
        POINT p{x, y};
        // The point arrives in screen coordinates.
        ScreenToClient(hwnd_, &p);
        child->vt = VT_EMPTY;
        RECT client;
        GetClientRect(hwnd_, &client);
        // Points outside the client area give VT_EMPTY and S_FALSE.
        if (!PtInRect(&client, p)) return S_FALSE;
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        const std::vector<TControl*> chain = form->FocusChain();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // The loop does not stop at a hit, so where controls overlap the last one in the chain
            // wins; with none hit, the client itself is reported.
            if (chain[i]->FormRect().Contains({p.x, p.y})) child->lVal = static_cast<LONG>(i + 1);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    // The form while its window lives.
    TForm* Form() const {
        // IsWindow is checked first so a destroyed handle is never looked up.
        FormWindow* window = IsWindow(hwnd_) ? FormWindow::FromHwnd(hwnd_) : nullptr;
        return window ? &window->Form() : nullptr;
    }
    // The control a child id names (none: the client itself).
    HRESULT Lookup(const VARIANT& child, TControl*& control) const {
        TForm* form = Form();
        if (!form) return CO_E_OBJNOTCONNECTED;
        // Only VT_I4 ids are accepted.
        if (child.vt != VT_I4) return E_INVALIDARG;
        control = nullptr;
        if (child.lVal == CHILDID_SELF) return S_OK;
        const std::vector<TControl*> chain = form->FocusChain();
        // Ids from 1 to the chain's size are valid; 0 is CHILDID_SELF, handled above.
        if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > chain.size())
            return E_INVALIDARG;
        control = chain[static_cast<std::size_t>(child.lVal - 1)];
        return S_OK;
    }
    // Shared by the getters with nothing to say: a valid id gives null and S_FALSE, an invalid one
    // Lookup's error.
    HRESULT Nothing(const VARIANT& child, BSTR* text) const {
        if (!text) return E_POINTER;
        *text = nullptr;
        TControl* control = nullptr;
        const HRESULT found = Lookup(child, control);
        return FAILED(found) ? found : S_FALSE;
    }

    HWND hwnd_;
    // The creator's reference.
    LONG refs_ = 1;
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // Only client object requests are answered; returning 0 leaves the others to the system's
    // default handling.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    auto* object = new FormAccessible(hwnd);
    // LresultFromObject takes its own reference for the client, so releasing the creator's
    // reference keeps the object alive as long as the client holds it.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

}  // namespace ui::win32
