// A theme library the tests load in place of the system's: it records what
// the helper forwards and hands out numbered handles.
#include <windows.h>

#include "FakeThemeLog.h"

namespace {
// It lives as long as the loaded library, so counts carry on from one caller to the next.
FakeThemeLog g_log;
}

extern "C" {
__declspec(dllexport) FakeThemeLog* FakeThemeGetLog() { return &g_log; }

__declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND hWnd, LPCWSTR classes)
{
    ++g_log.opens;
    g_log.lastWindow = hWnd;
    lstrcpynW(g_log.lastClasses, classes ? classes : L"", 32);
    // The count is raised first, so the first open returns 0x101 and the third 0x103, and handles
    // can be told apart.
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x100 + g_log.opens));
}

__declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE hTheme)
{
    // The index wraps at 16: the seventeenth close overwrites slot 0 while closes goes on to 17.
    g_log.closed[g_log.closes++ % 16] = hTheme;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    DrawThemeBackground(HANDLE hTheme, HDC, int part, int state, const RECT* rc, const RECT* clip)
{
    g_log.drawTheme = hTheme;
    g_log.drawPart = part;
    g_log.drawState = state;
    g_log.drawRect = rc ? *rc : RECT{};
    g_log.drawClip = clip != nullptr;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    GetThemeBackgroundContentRect(HANDLE, HDC, int, int, const RECT* bounds, RECT* content)
{
    *content = *bounds;
    // The insets differ by axis: bounds 0,0,60,22 give content 3,4,57,18.
    InflateRect(content, -3, -4);
    return S_OK;
}

__declspec(dllexport) BOOL WINAPI IsAppThemed() { return TRUE; }
}
