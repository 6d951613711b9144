#include "framework/Dpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// A DPI the rest of the program can divide by and scale with.
UINT Sane(UINT nDpi) { return nDpi >= 24 && nDpi <= 2400 ? nDpi : kDefaultDpi; }

GetDpiForWindowFn WindowDpiFunction()
{
    static auto fn = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    return fn;
}

GetDpiForMonitorFn MonitorDpiFunction()
{
    // Kept loaded for the life of the process, as the system's own DLLs are.
    static auto fn = [] {
        HMODULE shcore = ::LoadLibraryA("shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return fn;
}

}  // namespace

UINT GetSystemDpi()
{
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return kDefaultDpi;
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    return Sane(dpi > 0 ? static_cast<UINT>(dpi) : 0);
}

UINT GetWindowDpi(HWND hWnd)
{
    if (GetDpiForWindowFn fn = WindowDpiFunction(); fn && hWnd) {
        // Zero means the call failed; the monitor is asked instead.
        if (UINT dpi = fn(hWnd))
            return Sane(dpi);
    }
    return hWnd ? GetMonitorDpi(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST)) : GetSystemDpi();
}

UINT GetMonitorDpi(HMONITOR hMonitor)
{
    UINT x = 0;
    UINT y = 0;
    // The vertical DPI is the one used, matching LOGPIXELSY in GetSystemDpi.
    if (GetDpiForMonitorFn fn = MonitorDpiFunction(); fn && hMonitor && SUCCEEDED(fn(hMonitor, kEffectiveDpi, &x, &y)))
        return Sane(y);
    return GetSystemDpi();
}

