/*
 * Gives each form a Win32 window and keeps the two in step. The constructor registers the form's
 * window class and creates the window. During WM_NCCREATE, WindowProc stores the FormWindow
 * pointer in GWLP_USERDATA and then sends every message to Handle. Handle deals with painting,
 * control notifications, activation, moves, mouse capture and accessibility queries, then passes
 * the message on to the form's own WndProc. Sync pushes the form's style, caption, bounds, region
 * and visibility to the window, and syncing_ stops WM_MOVE from echoing those changes back to the
 * form. RunModal disables the process's other visible windows and pumps messages until the form
 * gets a modal result or is hidden.
 */
#include "ui/win32/form_window.h"

#include <algorithm>
#include <set>
#include <string>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/form_accessible.h"
#include "ui/win32/painter.h"
#include "ui/win32/standard_controls.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

// Each form class gets a window class of its own name, as the framework registers them.
// Each window keeps its own DC (CS_OWNDC): a DC from the shared cache is reset on every
// BeginPaint, and under Wine that reselects its font, which makes the X11 driver look for the
// X resource files again (four failed opens per paint, fifty paints a second while the stage
// turns).
void RegisterFormClass(const std::wstring& name, WNDPROC proc) {
    // The set is static and shared by every form, so a name already in it returns at once and each
    // class name is registered at most once per process.
    static std::set<std::wstring> registered;
    if (!registered.insert(name).second) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = proc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

// Two regions match when both are absent, or when both are present with equal bounds and equal
// rectangle lists; one present and one absent never match.
bool SameRegion(const std::optional<RegionData>& a, const std::optional<RegionData>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->bounds == b->bounds && a->rects == b->rects);
}

}  // namespace

// Only Single and Dialog get the system menu bit. Sizeable, and any value that leaves the switch,
// gets the full overlapped window. WS_CLIPCHILDREN keeps the form's painting off its child
// controls.
DWORD FormWindow::StyleFor(const TForm& form) {
    const DWORD system = form.SystemMenu() ? WS_SYSMENU : 0;
    switch (form.GetBorderStyle()) {
        case BorderStyle::None:
            return WS_POPUP | WS_CLIPCHILDREN;
        case BorderStyle::Single:
            return WS_CAPTION | WS_CLIPCHILDREN | system;
        case BorderStyle::Dialog:
            return WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | system;
        case BorderStyle::Sizeable:
            break;
    }
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

// Only the Dialog border gets the dialog modal frame.
DWORD FormWindow::ExStyleFor(const TForm& form) {
    return form.GetBorderStyle() == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0;
}

FormWindow::FormWindow(Win32Backend& backend, TForm& form) : backend_(backend), form_(form) {
    const std::wstring className = form.ClassName();
    RegisterFormClass(className, &FormWindow::WindowProc);
    // Passing this as the creation parameter lets WindowProc set hwnd_ during WM_NCCREATE, before
    // CreateWindowExW returns. The icon messages below rely on that, since the return value is not
    // kept.
    CreateWindowExW(ExStyleFor(form), className.c_str(), form.Caption().c_str(), StyleFor(form),
                    form.Left(), form.Top(), form.Width(), form.Height(), backend.AppWindow(),
                    nullptr, Instance(), this);
    // The destructor reports the same window again with false.
    backend_.FormCreated(this, true);
    // An icon is set only when the backend has one of that size.
    if (HICON big = backend_.LargeIcon())
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = backend_.SmallIcon())
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

FormWindow::~FormWindow() {
    backend_.FormCreated(this, false);
    if (hwnd_) {
        // With the user data cleared, WindowProc finds no object for the destroy messages and
        // hands them to DefWindowProcW instead of Handle.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void FormWindow::Sync() {
    // A Sync reached again from inside a Sync (through the messages its calls send) returns at
    // once.
    if (!hwnd_ || syncing_) return;
    syncing_ = true;
    // The current WS_VISIBLE bit is kept so that writing the style neither shows nor hides the
    // window; visibility is settled at the end with ShowWindow.
    const DWORD visibleBit = GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE;
    const DWORD style = StyleFor(form_) | visibleBit;
    if (static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)) != style) {
        SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style));
        SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(ExStyleFor(form_)));
        // SWP_FRAMECHANGED makes the system recompute the non-client frame for the new styles;
        // without it the old caption and border stay.
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    wchar_t current[512] = {};
    GetWindowTextW(hwnd_, current, 512);
    if (form_.Caption() != current) SetWindowTextW(hwnd_, form_.Caption().c_str());
    RECT r;
    GetWindowRect(hwnd_, &r);
    // Window rect and form bounds are compared as position plus size. For example, a form at
    // 100,50 sized 300x200 matches the rect (100,50,400,250), and no SetWindowPos is made.
    if (r.left != form_.Left() || r.top != form_.Top() || r.right - r.left != form_.Width() ||
        r.bottom - r.top != form_.Height()) {
        SetWindowPos(hwnd_, nullptr, form_.Left(), form_.Top(), form_.Width(), form_.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Comes after the size is applied; ApplyRegion itself does nothing unless the form's region
    // changed.
    ApplyRegion();
    const bool shown = IsWindowVisible(hwnd_) != FALSE;
    // While the application is minimized a form that should be visible stays hidden; a later Sync
    // shows it.
    if (form_.Visible() && !shown && !backend_.App().Minimized()) {
        // The main form's first showing also brings the application's taskbar button.
        if (backend_.App().MainForm() == &form_ && !IsWindowVisible(backend_.AppWindow())) {
            ::ShowWindow(backend_.AppWindow(), SW_SHOWNA);
        }
        ::ShowWindow(hwnd_, SW_SHOW);
    } else if (!form_.Visible() && shown) {
        ::ShowWindow(hwnd_, SW_HIDE);
    }
    syncing_ = false;
}

void FormWindow::ApplyRegion() {
    // The first call always applies, even when the form has no region. After that, only a change
    // reapplies.
    if (regionApplied_ && SameRegion(appliedRegion_, form_.Region())) return;
    regionApplied_ = true;
    appliedRegion_ = form_.Region();
    if (!appliedRegion_) {
        SetWindowRgn(hwnd_, nullptr, TRUE);
        return;
    }
    // The union of the rectangles, starting from an empty region; an empty list gives an empty
    // region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const Rect& rect : appliedRegion_->rects) {
        HRGN part = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    SetWindowRgn(hwnd_, region, TRUE);  // the window owns the region from here on
}

void FormWindow::Invalidate(const std::vector<Rect>& areas) {
    // Erasing is off (FALSE) because WM_ERASEBKGND is answered without erasing and Paint fills
    // every area it repaints.
    if (!hwnd_ || areas.empty()) return;
    if (areas.size() == 1) {
        const RECT r{areas[0].left, areas[0].top, areas[0].right, areas[0].bottom};
        InvalidateRect(hwnd_, &r, FALSE);
        return;
    }
    // Areas apart in one request: a region of them all.
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    for (const Rect& area : areas) {
        HRGN part = CreateRectRgn(area.left, area.top, area.right, area.bottom);
        CombineRgn(all, all, part, RGN_OR);
        DeleteObject(part);
    }
    InvalidateRgn(hwnd_, all, FALSE);
    DeleteObject(all);
}

void FormWindow::DefaultHandler(Message& message) {
    // The system's default processing for a message the form did not handle, with its result left
    // in the message.
    message.result = DefWindowProcW(hwnd_, message.message, message.wParam, message.lParam);
}

void FormWindow::BringToFront() {
    // A hidden window is neither raised nor made the foreground window.
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd_);
}

void FormWindow::RunModal() {
    std::vector<HWND> disabled;
    // Walks every top-level window and disables only this process's enabled, visible windows,
    // other than this one and the application window. They are recorded so that exactly these are
    // enabled again.
    for (HWND other = GetWindow(GetDesktopWindow(), GW_CHILD); other;
         other = GetWindow(other, GW_HWNDNEXT)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(other, &pid);
        if (other != hwnd_ && pid == GetCurrentProcessId() && IsWindowEnabled(other) &&
            IsWindowVisible(other) && other != backend_.AppWindow()) {
            EnableWindow(other, FALSE);
            disabled.push_back(other);
        }
    }
    MSG msg;
    while (form_.ModalResult() == kMrNone && form_.Visible()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // On WM_QUIT (0) or an error (-1) the loop ends. The quit is posted again so that the
        // outer message loop ends too.
        if (got <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        backend_.HandleOneMessage(msg);
    }
    // Runs however the loop ended, so the disabled windows come back even on quit.
    for (HWND w : disabled)
        EnableWindow(w, TRUE);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // WM_NCCREATE carries the FormWindow from CreateWindowExW; messages that come before it
        // find no user data and get the default.
        auto* self =
            static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // WM_NCDESTROY is the window's last message; after the release, Handle still gets it.
    if (message == WM_NCDESTROY) {
        // Destroyed from outside (with its owner): what painting kept goes with it.
        self->tools_.Release();
    }
    return self->Handle(message, wParam, lParam);
}

FormWindow* FormWindow::FromHwnd(HWND hwnd) {
    // Checking the window procedure first keeps the user data of other windows from being read as
    // a FormWindow. After the destructor clears the user data, the result is null.
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (proc != &FormWindow::WindowProc) return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void FormWindow::Announce(int childId, AccessEvent event) {
    // Focus keeps the default EVENT_OBJECT_FOCUS. The event names the client object and the child,
    // which the accessible object answers through AnswerGetObject.
    DWORD winEvent = EVENT_OBJECT_FOCUS;
    switch (event) {
        case AccessEvent::Focus:
            // Only the window with the keyboard focus tells of focus inside it.
            if (GetFocus() != hwnd_) return;
            break;
        case AccessEvent::Name:
            winEvent = EVENT_OBJECT_NAMECHANGE;
            break;
        case AccessEvent::Value:
            winEvent = EVENT_OBJECT_VALUECHANGE;
            break;
        case AccessEvent::State:
            winEvent = EVENT_OBJECT_STATECHANGE;
            break;
    }
    NotifyWinEvent(winEvent, hwnd_, OBJID_CLIENT, childId);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // While the window is being created the form does not know it yet.
    if (form_.Window() != this) return DefWindowProcW(hwnd_, message, wParam, lParam);
    TApplication& app = backend_.App();
    switch (message) {
        // Reporting the background as erased avoids a clear before Paint copies from the back
        // buffer, which would flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_COMMAND:
            // lParam is the sending control's window and HIWORD(wParam) its notification code. A
            // known control's notification ends here and does not reach the form's WndProc.
            if (lParam != 0) {
                if (StandardControl* control =
                        StandardControl::FromHwnd(reinterpret_cast<HWND>(lParam))) {
                    app.Guard([&] { control->Notify(HIWORD(wParam)); });
                    return 0;
                }
            }
            break;
        case WM_ACTIVATE:
            // LOWORD(wParam) is WA_INACTIVE on deactivation; the message still goes on to the
            // form.
            app.Guard([&] { form_.ActivatedBySystem(LOWORD(wParam) != WA_INACTIVE); });
            break;
        case WM_MOVE:
            // Moves made by Sync are skipped. GetWindowRect is used because WM_MOVE's lParam holds
            // the client-area origin, while the form's Left and Top are the window rect's corner,
            // as Sync compares them.
            if (!syncing_) {
                RECT r;
                GetWindowRect(hwnd_, &r);
                form_.MovedBySystem(r.left, r.top);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // Capture keeps mouse messages coming while the button is held outside the window; it
            // is released below, after the form has seen the button's release.
            SetCapture(hwnd_);
            break;
        case WM_GETOBJECT:
            // A nonzero answer is returned directly; zero lets the form see the request.
            if (const LRESULT answer = AnswerGetObject(hwnd_, wParam, lParam)) return answer;
            break;
        default:
            break;
    }
    Message m;
    m.window = reinterpret_cast<std::uintptr_t>(hwnd_);
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    const DWORD pos = GetMessagePos();
    // GetMessagePos packs two 16-bit screen coordinates. Casting each to short keeps negative ones
    // on monitors left of or above the primary: 0xFFF6 becomes -10.
    m.cursor = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    app.Guard([&] { form_.WndProc(m); });
    if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && GetCapture() == hwnd_) {
        ::ReleaseCapture();
    }
    return m.result;
}

namespace {

// The rectangles of the part to repaint, read from the paint DC's system region (the update
// region as BeginPaint left it, in screen coordinates): areas apart stay apart. Its bounding box
// when the region is not simple enough to be worth splitting. (GetUpdateRgn would do, but under
// Wine it takes a DC of the window, which reselects its font and so rereads the X resources.)
std::vector<Rect> PaintAreas(HWND hwnd, HDC dc, const RECT& bounds) {
    // The system region comes in screen coordinates, so it is offset by the client origin.
    // GetRegionData is called twice, once for the size and once to fill. A region of more than 32
    // rectangles, a failed call, or nothing left after clipping gives the single rcPaint box. For
    // example, an update of (0,0,10,10) and (50,0,60,10) yields those two areas, so the 40 pixels
    // between them are neither drawn nor copied.
    const Rect whole{bounds.left, bounds.top, bounds.right, bounds.bottom};
    std::vector<Rect> areas;
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    if (update && GetRandomRgn(dc, update, SYSRGN) == 1) {
        OffsetRgn(update, -origin.x, -origin.y);
        const DWORD bytes = GetRegionData(update, 0, nullptr);
        std::vector<std::uint8_t> buffer(bytes);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        constexpr DWORD kWorthSplitting = 32;
        if (bytes >= sizeof(RGNDATAHEADER) && GetRegionData(update, bytes, data) == bytes &&
            data->rdh.nCount <= kWorthSplitting) {
            const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i) {
                // Only what lies in the paint's own box (the system region is also clipped by
                // what covers the window).
                const Rect r{std::max(rects[i].left, bounds.left),
                             std::max(rects[i].top, bounds.top),
                             std::min(rects[i].right, bounds.right),
                             std::min(rects[i].bottom, bounds.bottom)};
                if (r.Width() > 0 && r.Height() > 0) areas.push_back(r);
            }
        }
    }
    if (update) DeleteObject(update);
    if (areas.empty()) areas.push_back(whole);
    return areas;
}

}  // namespace

void FormWindow::Paint() {
    // Counted even when the back buffer cannot be prepared.
    ++paints_;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const std::vector<Rect> areas = PaintAreas(hwnd_, dc, ps.rcPaint);
    RECT client;
    GetClientRect(hwnd_, &client);
    // The buffer gets at least 1x1, even when the client area is empty, as it is while minimized.
    const int w = client.right > 0 ? client.right : 1, h = client.bottom > 0 ? client.bottom : 1;
    if (HDC buffer = tools_.buffer.Prepare(dc, w, h)) {
        // Each area is drawn into the back buffer and only that area is copied to the window. If
        // Prepare fails nothing is drawn, but EndPaint still validates the update.
        for (const Rect& area : areas) {
            backend_.App().Guard([&] { PaintForm(form_, area, tools_); });
            BitBlt(dc, area.left, area.top, area.Width(), area.Height(), buffer, area.left,
                   area.top, SRCCOPY);
        }
        // The whole window painted: fonts it did not use belong to a former skin or language.
        const Rect& first = areas.front();
        // Fonts are swept only when one area covers the whole client. With a 400x300 client, the
        // area (0,0,400,300) sweeps, but two areas or (0,0,200,300) do not.
        if (areas.size() == 1 && first.left <= 0 && first.top <= 0 && first.right >= w &&
            first.bottom >= h)
            tools_.SweepFonts();
    }
    EndPaint(hwnd_, &ps);
}

}  // namespace ui::win32
