// The form's controls as a screen reader reads them through the standard accessibility
// interface of the real window system (AccessibleObjectFromWindow sends WM_GETOBJECT).
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

#include "platform/win32/win32_platform.h"
#include "ui/ui.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

// Borderless 400 by 300 form; its caption "Panel" is what the client object reads back as its own
// name.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent& app) : TForm(app, L"AccessibleTestForm") {
        SetBorderStyle(BorderStyle::None);
        SetClientSize(400, 300);
        SetCaption(L"Panel");
    }
};

// Names a child by index for the IAccessible getters: CHILDID_SELF asks about the form's client
// object itself, and 1, 2 and so on ask about its children in order.
VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Calls a string getter through a member pointer. A failed call or a null BSTR reads as "(none)",
// so a missing child compares as an ordinary string. The BSTR is copied by its SysStringLen length
// and then freed.
std::wstring Read(IAccessible& object, long id,
                  HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    if ((object.*get)(Child(id), &text) != S_OK || !text) return L"(none)";
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

// Does the same for getters that fill a VARIANT. It gives -1 when the call fails or the result is
// not VT_I4, so a wrong type fails the comparison instead of reading garbage.
long Number(IAccessible& object, long id,
            HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT v;
    VariantInit(&v);
    if ((object.*get)(Child(id), &v) != S_OK || v.vt != VT_I4) return -1;
    return v.lVal;
}

TEST(FormAccessible, ControlsReadBackWithNameRoleValueAndState) {
    // COM has to be initialised on this thread before AccessibleObjectFromWindow is called.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    Win32Backend backend(api.files);
    TApplication app(backend);
    PlainForm& form = app.CreateForm<PlainForm>();
    // Each picture gets bounds, a tab stop and a role. The child count drops when one is hidden,
    // so only shown, focusable controls are counted as children.
    auto add = [&form](const wchar_t* name, int left, AccessibleRole role) -> TImage& {
        TImage& image = form.Add<TImage>(name);
        image.SetBounds(left, 10, 40, 40);
        image.SetTabStop(true);
        image.SetAccessibleRole(role);
        return image;
    };
    // The knob at x 10 and the room at x 100 are each 40 wide, so they do not overlap. They read
    // back as children 1 and 2, in the order they were added.
    TImage& knob = add(L"Knob", 10, AccessibleRole::Slider);
    knob.SetAccessibleName(L"60 Hz");
    knob.SetAccessibleValue(L"0 dB");
    TImage& room = add(L"Room", 100, AccessibleRole::ToggleButton);
    room.SetAccessibleName(L"Bathroom");
    room.SetPressed(true);
    form.Show();
    // Lets the form's window be created and shown before it is queried.
    app.ProcessMessages();

    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(reinterpret_cast<HWND>(form.Handle()), OBJID_CLIENT,
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    long count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(*object, CHILDID_SELF, &IAccessible::get_accName), L"Panel");
    EXPECT_EQ(Number(*object, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(Read(*object, 1, &IAccessible::get_accName), L"60 Hz");
    EXPECT_EQ(Read(*object, 1, &IAccessible::get_accValue), L"0 dB");
    EXPECT_EQ(Number(*object, 1, &IAccessible::get_accRole), ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(Read(*object, 2, &IAccessible::get_accName), L"Bathroom");
    // The ToggleButton role comes back as ROLE_SYSTEM_CHECKBUTTON, and being pressed sets both
    // PRESSED and CHECKED.
    EXPECT_EQ(Number(*object, 2, &IAccessible::get_accRole), ROLE_SYSTEM_CHECKBUTTON);
    const long state = Number(*object, 2, &IAccessible::get_accState);
    // Only these three bits are compared, so other flags, such as focus, do not fail the check.
    EXPECT_EQ(state & (STATE_SYSTEM_PRESSED | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_PRESSED | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(Read(*object, 3, &IAccessible::get_accName), L"(none)");  // no third control

    room.Hide();  // left the focus chain
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    object->Release();
    CoUninitialize();
}

}  // namespace
}  // namespace ui::win32
