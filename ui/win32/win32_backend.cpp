/*
 * Implements the backend on the Windows API. A zero-sized application window carries the taskbar
 * button and passes its system commands, size changes, close requests and WM_COPYDATA to the
 * TApplication model, while the peers for forms, controls, timers and the tray come from the
 * factory functions of the other win32 files. Attach must run before any call that touches the
 * application or utility window, since it creates both. Forms report their birth and end through
 * FormCreated, and that live set is what HideForms, ReshowForms and SetApplicationIcon walk. Every
 * queued message goes through HandleOneMessage, where the application's hook looks first.
 */
#include "ui/win32/win32_backend.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/form_window.h"
#include "ui/win32/painter.h"
#include "ui/win32/standard_controls.h"
#include "ui/win32/utility_window.h"

namespace ui::win32 {

// The module handle of the running executable, used as the instance for every window class and
// window created here.
HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

int ShowCode(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            return SW_HIDE;
        case ShowCommand::ShowNormal:
            return SW_SHOWNORMAL;
        case ShowCommand::Minimize:
            return SW_MINIMIZE;
        case ShowCommand::Restore:
            return SW_RESTORE;
        case ShowCommand::Show:
            return SW_SHOW;
    }
    // Reached only for a value outside the enumerators, which then acts as a plain show.
    return SW_SHOW;
}

Win32Backend::Win32Backend(platform::Files& files) : files_(files) {
    // Registers the progress bar and standard control classes before any peer creates such a
    // window.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

Win32Backend::~Win32Backend() {
    // The utility window goes first. Clearing the user data before DestroyWindow makes
    // AppWindowProc find no backend, so messages sent during destruction fall through to
    // DefWindowProcW.
    utility_.reset();
    if (appWindow_) {
        SetWindowLongPtrW(appWindow_, GWLP_USERDATA, 0);
        DestroyWindow(appWindow_);
    }
}

void Win32Backend::Attach(TApplication& app) {
    app_ = &app;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Win32Backend::AppWindowProc;
    wc.hInstance = Instance();
    wc.lpszClassName = L"TApplication";
    // A failed registration is not checked; CreateWindowExW below then has no class to use.
    RegisterClassExW(&wc);
    // A zero-sized window in the middle of the screen: it carries the taskbar button, and every
    // form is owned by it.
    const Size screen = ScreenSize();
    appWindow_ = CreateWindowExW(
        0, L"TApplication", L"",
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, screen.width / 2,
        screen.height / 2, 0, 0, nullptr, nullptr, Instance(), nullptr);
    // Until this line, messages sent during CreateWindowExW find null user data and take the
    // default path in AppWindowProc. The utility window is created only after it.
    SetWindowLongPtrW(appWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    utility_ = std::make_unique<UtilityWindow>(*this);
}

std::unique_ptr<FormPeer> Win32Backend::CreateFormPeer(TForm& form) {
    return std::make_unique<FormWindow>(*this, form);
}

std::unique_ptr<ControlPeer> Win32Backend::CreateControlPeer(TWinControl& control) {
    return CreateStandardControl(*this, control);
}

std::unique_ptr<TimerPeer> Win32Backend::CreateTimerPeer(TTimer& timer) {
    return win32::CreateTimerPeer(*this, timer);
}

std::unique_ptr<TrayPeer> Win32Backend::CreateTrayPeer(TCTrayIcon& tray) {
    return win32::CreateTrayPeer(*this, tray);
}

Picture Win32Backend::LoadPicture(const std::wstring& path) {
    return LoadGdiplusPicture(files_, path);
}

void Win32Backend::DecodeAhead(const std::vector<Picture>& pictures) {
    std::vector<std::shared_ptr<const GdiplusPicture>> list;
    // Only pictures whose data is a GdiplusPicture are queued; any other kind is skipped silently.
    for (const Picture& picture : pictures)
        if (auto data = std::dynamic_pointer_cast<const GdiplusPicture>(picture.data))
            list.push_back(std::move(data));
    decoder_.Start(std::move(list));
}

Size Win32Backend::MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) {
    return MeasureCaption(font, text, wrapWidth, measuring_);
}

Size Win32Backend::FrameExtra(const TForm& form) {
    RECT r{0, 0, 100, 100};
    // Measures the border and caption by expanding a known 100 by 100 client rectangle. For
    // example, if the rectangle grows to {-8, -31, 108, 108}, the extra is 16 wide and 39 high.
    AdjustWindowRectEx(&r, FormWindow::StyleFor(form), FALSE, FormWindow::ExStyleFor(form));
    return {r.right - r.left - 100, r.bottom - r.top - 100};
}

Size Win32Backend::ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::uintptr_t Win32Backend::ApplicationWindow() {
    return reinterpret_cast<std::uintptr_t>(appWindow_);
}

void Win32Backend::SetApplicationTitle(const std::wstring& title) {
    SetWindowTextW(appWindow_, title.c_str());
}

void Win32Backend::SetApplicationIcon(const Picture& icon) {
    icon_ = icon;
    for (FormWindow* form : forms_) {
        // A missing icon leaves the window's current icon in place rather than clearing it.
        if (HICON big = LargeIcon())
            SendMessageW(form->Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        if (HICON small = SmallIcon())
            SendMessageW(form->Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
    if (HICON big = LargeIcon())
        SendMessageW(appWindow_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = SmallIcon())
        SendMessageW(appWindow_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

HICON Win32Backend::SmallIcon() const {
    const GdiplusPicture* p = AsGdiplus(icon_);
    return p ? p->SmallIcon() : nullptr;
}

HICON Win32Backend::LargeIcon() const {
    const GdiplusPicture* p = AsGdiplus(icon_);
    return p ? p->LargeIcon() : nullptr;
}

void Win32Backend::HideForms() {
    for (FormWindow* form : forms_) {
        // Only visible forms are recorded, so ReshowForms later leaves forms that were already
        // hidden hidden.
        if (IsWindowVisible(form->Hwnd())) {
            hiddenByMinimize_.push_back(form->Hwnd());
            ::ShowWindow(form->Hwnd(), SW_HIDE);
        }
    }
}

void Win32Backend::ReshowForms() {
    std::vector<HWND> windows;
    // Swapping empties the member before any window is shown, so a ReshowForms reached again from
    // the resulting messages finds nothing to show twice.
    windows.swap(hiddenByMinimize_);
    for (HWND w : windows) {
        // Skips handles whose window has been destroyed since it was hidden.
        if (IsWindow(w)) ::ShowWindow(w, SW_SHOW);
    }
    // The first form that was hidden is brought to the foreground.
    if (!windows.empty()) ::SetForegroundWindow(windows.front());
}

void Win32Backend::ShowApplicationWindow(ShowCommand command) {
    // Forms are hidden before the application window minimises, and for Restore they are shown
    // only after it is restored.
    if (command == ShowCommand::Minimize) HideForms();
    if (command == ShowCommand::ShowNormal || command == ShowCommand::Show) {
        // Showing the zero-sized window gives the application its taskbar button again.
        ::ShowWindow(appWindow_, IsIconic(ApplicationWindow()) ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
        return;
    }
    ::ShowWindow(appWindow_, ShowCode(command));
    if (command == ShowCommand::Restore) ReshowForms();
}

void Win32Backend::SetApplicationWindowText(const wchar_t* text) {
    SetWindowTextW(appWindow_, text);
}

bool Win32Backend::HandleOneMessage(const MSG& msg) {
    Message m;
    m.window = reinterpret_cast<std::uintptr_t>(msg.hwnd);
    m.message = msg.message;
    m.wParam = msg.wParam;
    m.lParam = msg.lParam;
    m.cursor = {msg.pt.x, msg.pt.y};
    // A true result from the hook consumes the message entirely.
    if (app_->HookMessage(m)) return true;
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // IsDialogMessageW on the top-level ancestor gives dialog keyboard navigation inside forms and
    // consumes the keys it handles.
    if (top && IsDialogMessageW(top, const_cast<MSG*>(&msg))) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void Win32Backend::RunMessageLoop() {
    MSG msg;
    // After Terminated turns true, the loop keeps running only while a message is waiting, so
    // pending messages are drained before it exits. GetMessageW returns 0 on WM_QUIT and -1 on
    // error; both end the loop.
    while (!app_->Terminated() || PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) break;
        HandleOneMessage(msg);
    }
}

void Win32Backend::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again and the pump stops, so the outer RunMessageLoop still
        // receives WM_QUIT and ends.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        HandleOneMessage(msg);
    }
}

void Win32Backend::PostQuit() {
    PostQuitMessage(0);
}

bool Win32Backend::PostWindowMessage(std::uintptr_t window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam) {
    // A null window would post to the calling thread, which may not be the toolkit's.
    if (window == 0) return false;
    // Posting does not wait; true only means the message was queued.
    return PostMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

unsigned Win32Backend::KeyShift() {
    unsigned state = 0;
    // A negative GetKeyState value means the key is down; Alt is not reported.
    if (GetKeyState(VK_SHIFT) < 0) state |= shift::kShift;
    if (GetKeyState(VK_CONTROL) < 0) state |= shift::kCtrl;
    return state;
}

Point Win32Backend::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32Backend::ReleaseCapture() {
    ::ReleaseCapture();
}

std::uintptr_t Win32Backend::FindTopWindow(const std::wstring& className,
                                           const std::wstring& title) {
    return reinterpret_cast<std::uintptr_t>(::FindWindowW(className.c_str(), title.c_str()));
}

// The main form reads a WM_COPYDATA's record as the model's CopyData.
static_assert(sizeof(CopyData) == sizeof(COPYDATASTRUCT) &&
              offsetof(CopyData, size) == offsetof(COPYDATASTRUCT, cbData) &&
              offsetof(CopyData, data) == offsetof(COPYDATASTRUCT, lpData));

// The caller's bytes are not copied here; Windows copies them into the receiver during the call.
// An empty vector sends a zero-length record.
bool Win32Backend::SendCopyData(std::uintptr_t window, std::uintptr_t id,
                                const std::vector<std::uint8_t>& bytes) {
    COPYDATASTRUCT record{};
    record.dwData = id;
    record.cbData = static_cast<DWORD>(bytes.size());
    record.lpData = const_cast<std::uint8_t*>(bytes.data());
    DWORD_PTR answer = 0;
    // A hung receiver does not hang the sender.
    constexpr UINT kWaitMs = 10000;
    const LRESULT sent =
        SendMessageTimeoutW(reinterpret_cast<HWND>(window), WM_COPYDATA, 0,
                            reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG, kWaitMs, &answer);
    // Success needs the message to be delivered and the receiver to answer nonzero. A timeout, a
    // hung receiver or a zero answer all give false.
    return sent != 0 && answer != 0;
}

std::uint32_t Win32Backend::RegisterHotKey(std::uintptr_t window, int id, unsigned modifiers,
                                           unsigned key) {
    // Returns 0 on success, otherwise the Windows error code, for example when another program
    // already holds the key combination.
    if (::RegisterHotKey(reinterpret_cast<HWND>(window), id, modifiers, key)) return 0;
    return GetLastError();
}

void Win32Backend::UnregisterHotKey(std::uintptr_t window, int id) {
    (void)::UnregisterHotKey(reinterpret_cast<HWND>(window), id);
}

bool Win32Backend::IsIconic(std::uintptr_t window) {
    return ::IsIconic(reinterpret_cast<HWND>(window)) != FALSE;
}

void Win32Backend::ShowWindow(std::uintptr_t window, ShowCommand command) {
    ::ShowWindow(reinterpret_cast<HWND>(window), ShowCode(command));
}

void Win32Backend::BringWindowToTop(std::uintptr_t window) {
    ::BringWindowToTop(reinterpret_cast<HWND>(window));
}

void Win32Backend::SetForegroundWindow(std::uintptr_t window) {
    ::SetForegroundWindow(reinterpret_cast<HWND>(window));
}

void Win32Backend::FormCreated(FormWindow* window, bool alive) {
    if (alive) {
        forms_.insert(window);
    } else {
        forms_.erase(window);
        // The dying form's handle is also dropped from the minimise list, so a later ReshowForms
        // cannot show a handle that may have been reused. Its Hwnd() must still be readable at
        // this point.
        hiddenByMinimize_.erase(
            std::remove(hiddenByMinimize_.begin(), hiddenByMinimize_.end(), window->Hwnd()),
            hiddenByMinimize_.end());
    }
}

LRESULT CALLBACK Win32Backend::AppWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The user data is null while the window is being created and after the destructor clears it;
    // only default handling happens then.
    if (!self || !self->app_) return DefWindowProcW(hwnd, message, wParam, lParam);
    TApplication& app = *self->app_;
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits of a system command code are used by Windows itself, so they are
            // masked before comparing.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                app.Guard([&] { app.Minimize(); });
                return 0;
            }
            if ((wParam & 0xFFF0) == SC_RESTORE) {
                app.Guard([&] { app.Restore(); });
                return 0;
            }
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                // Close is routed to the main form instead of DefWindowProcW, so the application
                // window itself is never destroyed this way. With no main form, nothing closes.
                if (TForm* main = app.MainForm()) app.Guard([&] { main->Close(); });
                return 0;
            }
            break;
        case WM_SIZE:
            // Another program (a second instance) restored or minimised this window directly.
            if (wParam == SIZE_RESTORED && app.Minimized()) {
                self->ReshowForms();
                app.Guard([&] { app.RestoredBySystem(); });
            } else if (wParam == SIZE_MINIMIZED && !app.Minimized()) {
                self->HideForms();
                app.Guard([&] { app.MinimizedBySystem(); });
            }
            return 0;
        case WM_ACTIVATEAPP:
            break;
        case WM_COPYDATA:
            // Another program's request: the main form answers it.
            if (TForm* main = app.MainForm()) {
                std::intptr_t answer = 0;
                app.Guard([&] { answer = main->Perform(msg::kCopyData, wParam, lParam); });
                // The main form's result goes back to the sender as the answer that SendCopyData
                // checks for nonzero.
                return answer;
            }
            return 0;
        case WM_CLOSE:
            if (TForm* main = app.MainForm()) app.Guard([&] { main->Close(); });
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace ui::win32
