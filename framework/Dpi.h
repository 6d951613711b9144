#pragma once
#include "base/DpiScale.h"

// Dots per inch as the system reports them to a per-monitor aware process.
// The functions that give a window's or a monitor's own DPI are looked up at
// run time: without them (before Windows 8.1, the 9x line) every answer is
// the system DPI of the screen, and without that the 96 of the classic screen.
UINT GetSystemDpi();
UINT GetWindowDpi(HWND hWnd);
UINT GetMonitorDpi(HMONITOR hMonitor);

// Newer than the system headers' target: a top-level window hears of a new
// DPI with the first, a child after its parent with the second.
constexpr UINT kWmDpiChanged = 0x02E0;             // WM_DPICHANGED
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;  // WM_DPICHANGED_AFTERPARENT
