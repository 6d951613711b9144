#include "base/Platform.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

using OpenInputDesktopFn = HDESK(WINAPI*)(DWORD, BOOL, ACCESS_MASK);
using QuerySessionFn = BOOL(WINAPI*)(HANDLE, DWORD, int, LPSTR*, DWORD*);
using FreeMemoryFn = void(WINAPI*)(void*);

template <typename F>
F Entry(HMODULE h, const char* name)
{
    return h ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(h, name))) : nullptr;
}

std::string DesktopName(HDESK h)
{
    char name[256] = "";
    DWORD needed = 0;
    if (!h || !::GetUserObjectInformationA(h, UOI_NAME, name, sizeof name - 1, &needed))
        return std::string();
    return name;
}

// The input goes elsewhere while the session is locked (to the logon
// desktop, which the user's programs may not even open) or while a secure
// desktop has it.
bool InputDesktopIsOurs(bool& known)
{
    auto open = Entry<OpenInputDesktopFn>(::GetModuleHandleA("user32.dll"), "OpenInputDesktop");
    known = open != nullptr;
    if (!open)
        return true;
    HDESK input = open(0, FALSE, DESKTOP_READOBJECTS);
    if (!input)
        return false;
    const std::string name = DesktopName(input);
    ::CloseDesktop(input);
    return !name.empty() && name == DesktopName(::GetThreadDesktop(::GetCurrentThreadId()));
}

// A session whose console or remote connection has gone shows nowhere.
bool SessionConnected(bool& known)
{
    constexpr DWORD kCurrentSession = static_cast<DWORD>(-1);  // WTS_CURRENT_SESSION
    constexpr int kConnectState = 8;                             // WTSConnectState
    constexpr int kDisconnected = 4;                             // WTSDisconnected
    // From the system folder only, once: the search path is anyone's.
    static HMODULE wts = [] {
        char dir[MAX_PATH];
        UINT n = ::GetSystemDirectoryA(dir, sizeof dir);
        return n > 0 && n < sizeof dir ? ::LoadLibraryA((std::string(dir) + "\\wtsapi32.dll").c_str()) : nullptr;
    }();
    auto query = Entry<QuerySessionFn>(wts, "WTSQuerySessionInformationA");
    auto freeMemory = Entry<FreeMemoryFn>(wts, "WTSFreeMemory");
    LPSTR buffer = nullptr;
    DWORD bytes = 0;
    known = query && freeMemory && query(nullptr, kCurrentSession, kConnectState, &buffer, &bytes) && buffer;
    if (!known)
        return true;
    int state = 0;
    if (bytes >= sizeof state)
        std::memcpy(&state, buffer, sizeof state);
    else
        known = false;
    freeMemory(buffer);
    return state != kDisconnected;
}

BOOL RealSessionShown(BOOL* pShown)
{
    bool desktopKnown = false, connectionKnown = false;
    const bool ours = InputDesktopIsOurs(desktopKnown);
    const bool connected = SessionConnected(connectionKnown);
    *pShown = ours && connected;
    return desktopKnown || connectionKnown;
}
}  // namespace

PlatformSeam& Platform()
{
    static PlatformSeam seam{RealTickCount,    RealLocalTime,    RealCursorPos,    RealExitWindows,
                             RealSrand,        RealRand,         RealTime,         RealShellExecute,
                             RealHighContrast, GetMonitorDpi,    RealSessionShown, RealMonitorCount,
                             RealEnumMonitors, RealMonitorRect};
    return seam;
}
