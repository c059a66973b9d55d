// The yardstick of the panel's Wine benchmark: a bare Win32 window of the panel's size, painted
// with a plain GDI fill. With --animate a 20 ms timer moves a small square round a circle, one
// InvalidateRect of its old and new place per tick: what an animation costs at the least.
#include <windows.h>

#include <cmath>
#include <cwchar>

namespace {

constexpr int kWidth = 800, kHeight = 500, kSquare = 16;
int step = 0;

RECT SquareAt(int at) {
    const double angle = at * 3.14159265358979 / 180.0;
    const int x = 400 + static_cast<int>(120 * std::cos(angle));
    const int y = 250 + static_cast<int>(120 * std::sin(angle));
    return {x, y, x + kSquare, y + kSquare};
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
            const RECT square = SquareAt(step);
            FillRect(dc, &square, GetSysColorBrush(COLOR_HIGHLIGHT));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER: {
            RECT old = SquareAt(step), next = SquareAt(++step), both;
            UnionRect(&both, &old, &next);
            InvalidateRect(hwnd, &both, FALSE);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // The benchmark's start-up breakdown places the program's entry by this line.
    OutputDebugStringW(L"##### StartUp Entry\n");
    const bool animate = std::wcsstr(commandLine, L"--animate") != nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"BareWindow";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_POPUP, 0, 0, kWidth, kHeight,
                                nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    if (animate) SetTimer(hwnd, 1, 20, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
