// The standard accessibility interface (IAccessible) of a form's client area: one simple child
// per control of the focus chain, with the name, role, value and state the model gives it.
// Answers WM_GETOBJECT for OBJID_CLIENT; asked after its window is gone, it answers that the
// object is no longer connected.
#pragma once

#include "ui/win32/windows_include.h"

namespace ui::win32 {

// The WM_GETOBJECT answer for the form's window (0 when the request is not for the client).
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace ui::win32
