#pragma once
#include <windows.h>

#include "base/Object.h"

class CWnd;

// The rectangle spanning every monitor, in virtual-screen coordinates
// (the primary monitor's top-left corner is 0, 0). Kept from the last look
// until ForgetVirtualScreenRect: under Wine each of the four metrics costs
// three calls to the server, and the cover checks it every frame.
void GetVirtualScreenRect(RECT* pRect);
// The displays, their arrangement or the DPI may have changed.
void ForgetVirtualScreenRect();

// The primary monitor's full rectangle in the window's client coordinates.
RECT PrimaryMonitorClientRect(const CWnd& wnd);

// One display monitor; the handle is null for a monitor the system did not
// report, whose rectangle is then empty.
class CDisplayMonitor : public CObject {
public:
    // The primary monitor.
    CDisplayMonitor();
    explicit CDisplayMonitor(HMONITOR hMonitor) : m_hMonitor(hMonitor) {}

    // The monitor nearest the window (a null window allowed).
    static CDisplayMonitor FromWindow(const CWnd* pWnd);

    // The monitor's full area (not the work area); empty without a handle
    // or when the system does not know the handle.
    void GetMonitorRect(RECT* pRect) const;

    HMONITOR m_hMonitor = nullptr;
};
