#include "framework/Platform.h"

#include <shellapi.h>

#include <cstdlib>

#include "framework/Dpi.h"

namespace {
DWORD RealTickCount() { return ::GetTickCount(); }
void RealLocalTime(SYSTEMTIME* st) { ::GetLocalTime(st); }
BOOL RealCursorPos(POINT* pt) { return ::GetCursorPos(pt); }
BOOL RealExitWindows(UINT flags, DWORD reason) { return ::ExitWindowsEx(flags, reason); }
void RealSrand(unsigned seed) { std::srand(seed); }
int RealRand() { return std::rand(); }
time_t RealTime() { return std::time(nullptr); }
HINSTANCE RealShellExecute(HWND hWnd, LPCSTR op, LPCSTR file, LPCSTR params, LPCSTR dir, INT show)
{
    return ::ShellExecuteA(hWnd, op, file, params, dir, show);
}
BOOL RealHighContrast()
{
    HIGHCONTRASTA hc{};
    hc.cbSize = sizeof hc;
    return ::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}
int RealMonitorCount() { return ::GetSystemMetrics(SM_CMONITORS); }
struct EnumContext {
    MonitorCallback pfnEach;
    void* pContext;
};
BOOL CALLBACK EachMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    const auto* context = reinterpret_cast<const EnumContext*>(lParam);
    return context->pfnEach(hMonitor, context->pContext);
}
BOOL RealEnumMonitors(MonitorCallback pfnEach, void* pContext)
{
    EnumContext context{pfnEach, pContext};
    return ::EnumDisplayMonitors(nullptr, nullptr, &EachMonitor, reinterpret_cast<LPARAM>(&context));
}
BOOL RealMonitorRect(HMONITOR hMonitor, RECT* pRect)
{
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    if (!hMonitor || !::GetMonitorInfoA(hMonitor, &info))
        return FALSE;
    *pRect = info.rcMonitor;
    return TRUE;
}
}  // namespace

PlatformSeam& Platform()
{
    static PlatformSeam seam{RealTickCount,    RealLocalTime,    RealCursorPos,    RealExitWindows,
                             RealSrand,        RealRand,         RealTime,         RealShellExecute,
                             RealHighContrast, GetMonitorDpi,    RealMonitorCount, RealEnumMonitors,
                             RealMonitorRect};
    return seam;
}
