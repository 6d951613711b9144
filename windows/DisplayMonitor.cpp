#include "windows/DisplayMonitor.h"

#include "framework/Platform.h"
#include "framework/Wnd.h"

void GetVirtualScreenRect(RECT* pRect)
{
    if (!pRect)
        return;
    pRect->left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    pRect->top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    pRect->right = pRect->left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    pRect->bottom = pRect->top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

RECT PrimaryMonitorClientRect(const CWnd& wnd)
{
    RECT rc{};
    CDisplayMonitor().GetMonitorRect(&rc);
    wnd.ScreenToClient(&rc);
    return rc;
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
    if (!m_hMonitor || !Platform().MonitorRect(m_hMonitor, pRect))
        ::SetRectEmpty(pRect);
}
