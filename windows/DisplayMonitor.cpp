/*
 * Reads monitor geometry from the system on each call; nothing is kept between calls but the
 * monitor's handle.
 */
#include "windows/DisplayMonitor.h"

#include "framework/Wnd.h"

void GetVirtualScreenRect(RECT* pRect)
{
    if (!pRect)
        return;
    pRect->left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    pRect->top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin can be negative: a left of -1920 and a width of 3840 give a right of 1920.
    pRect->right = pRect->left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    pRect->bottom = pRect->top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

CDisplayMonitor::CDisplayMonitor() : m_hMonitor(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)) {}

CDisplayMonitor CDisplayMonitor::FromWindow(const CWnd* pWnd)
{
    return CDisplayMonitor(::MonitorFromWindow(pWnd ? pWnd->GetSafeHwnd() : nullptr, MONITOR_DEFAULTTONEAREST));
}

void CDisplayMonitor::GetMonitorRect(RECT* pRect) const
{
    if (!pRect)
        return;
    MONITORINFO info{};
    // GetMonitorInfo fails unless the structure's size is set first.
    info.cbSize = sizeof(MONITORINFO);
    if (m_hMonitor && ::GetMonitorInfoA(m_hMonitor, &info))
        *pRect = info.rcMonitor;
    else
        ::SetRectEmpty(pRect);
}
