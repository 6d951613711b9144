#pragma once
#include <ctime>

#include "base/PlainTypes.h"

// One monitor of an enumeration; FALSE stops it.
using MonitorCallback = BOOL (*)(HMONITOR hMonitor, void* pContext);

// The few platform calls a test must be able to control or must never let
// happen for real. Production code calls them through Platform(); a test
// replaces an entry and puts it back (ScopedPlatform in the tests).
struct PlatformSeam {
    DWORD (*GetTickCount)();
    void (*GetLocalTime)(SYSTEMTIME* st);
    BOOL (*GetCursorPos)(POINT* pt);
    BOOL (*ExitWindowsEx)(UINT flags, DWORD reason);
    void (*Srand)(unsigned seed);
    int (*Rand)();
    time_t (*Time)();
    // Opens a document or a link with the user's program (a mail program).
    HINSTANCE(*ShellExecuteA)
    (HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd);
    // A high-contrast scheme is on (the user's choice; some systems cannot
    // switch it, so the tests set it here).
    BOOL (*HighContrast)();
    // The DPI of a monitor (Wine gives every monitor the same one).
    UINT (*MonitorDpi)(HMONITOR hMonitor);
    // Whether the session shows on a display as the system tells it (the
    // input goes to this thread's desktop, the session is connected);
    // FALSE where the system cannot tell.
    BOOL (*SessionShown)(BOOL* pShown);
    // The number of monitors the system counts; each monitor it enumerates,
    // in its order, given to pfnEach until that returns FALSE; a monitor's
    // full rectangle, FALSE for a handle it does not know. (Xvfb shows one
    // monitor: the tests give layouts of their own here.)
    // (The X11 hack has no use for them: they stay null there.)
    int (*MonitorCount)() = nullptr;
    BOOL (*EnumMonitors)(MonitorCallback pfnEach, void* pContext) = nullptr;
    BOOL (*MonitorRect)(HMONITOR hMonitor, RECT* pRect) = nullptr;
};

PlatformSeam& Platform();
