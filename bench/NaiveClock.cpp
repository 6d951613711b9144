// The naive clock the saver is compared with: one full-screen window whose
// 50 ms timer invalidates a 320 x 320 area at the centre, painted straight
// into the paint context with 52 DrawText glyphs (a turning ring of 28
// letters, twelve numerals, twelve dots) over the class's black brush.
#include <windows.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kArea = 320;
constexpr double kPi = 3.14159265358979323846;
constexpr char kRing[] = "Tuesday, December 22, 2026 ";  // 27 letters and the space

// The timer and the painting both take the square from here, so what is invalidated and what is
// drawn share one centre. A 1920 x 1080 client area gives 800, 380 to 1120, 700.
RECT Area(HWND hWnd)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    int cx = rc.right / 2, cy = rc.bottom / 2;
    return RECT{cx - kArea / 2, cy - kArea / 2, cx + kArea / 2, cy + kArea / 2};
}

void DrawAt(HDC hdc, int x, int y, const char* text, int n)
{
    // DT_NOCLIP lets a text larger than this 16 x 16 box run past it uncut.
    RECT rc{x - 8, y - 8, x + 8, y + 8};
    ::DrawTextA(hdc, text, n, &rc, DT_CENTER | DT_VCENTER | DT_NOCLIP);
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    // Also validates the update region; without that, WM_PAINT would keep coming.
    HDC hdc = ::BeginPaint(hWnd, &ps);
    RECT a = Area(hWnd);
    int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(0, 128, 255));
    // One radian a second, taken from the tick count and not from a frame count, so late or merged
    // timer messages do not slow the ring. With y growing downwards, the falling angle turns it
    // anticlockwise.
    double turn = ::GetTickCount() * -0.001;
    for (int i = 0; i < 28; ++i) {
        double angle = turn + i * 2 * kPi / 28;
        DrawAt(hdc, cx + int(std::cos(angle) * 58), cy + int(std::sin(angle) * 58), kRing + i, 1);
    }
    ::SetTextColor(hdc, RGB(255, 255, 255));
    char numeral[4];
    for (int i = 0; i < 12; ++i) {
        // Starts about 60 degrees above the horizontal and steps by 30: 1 lands at +19, -32 from
        // the centre and 3 almost exactly to the right.
        double angle = -1.0471 + i * kPi / 6;
        int n = std::snprintf(numeral, sizeof numeral, "%d", i + 1);
        DrawAt(hdc, cx + int(std::cos(angle) * 38), cy + int(std::sin(angle) * 38), numeral, n);
    }
    // Rows of five, 8 pixels apart, going right and up from the centre: i = 7 lands at +16, -8.
    for (int i = 0; i < 12; ++i)
        DrawAt(hdc, cx + (i % 5) * 8, cy - (i / 5) * 8, ".", 1);
    ::EndPaint(hWnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        case WM_TIMER: {
            RECT a = Area(hWnd);
            ::InvalidateRect(hWnd, &a, TRUE);
            return 0;
        }
        case WM_PAINT: Paint(hWnd); return 0;
        case WM_DESTROY: ::PostQuitMessage(0); return 0;
        default: return ::DefWindowProcA(hWnd, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "NaiveClock";
    ::RegisterClassA(&wc);
    HWND hWnd = ::CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "naive clock", WS_POPUP | WS_VISIBLE,
                                  ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                                  ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN),
                                  nullptr, nullptr, hInstance, nullptr);
    ::SetTimer(hWnd, 1, 50, nullptr);
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on failure; comparing with 0 ends the loop on both.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return 0;
}
