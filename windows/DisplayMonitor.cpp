#include "windows/DisplayMonitor.h"

#include "base/Platform.h"
#include "framework/Wnd.h"

namespace {

// Only the user-interface thread looks, and it is the one told of changes.
RECT g_rcVirtual{};
bool g_bVirtualKnown = false;

}  // namespace

void GetVirtualScreenRect(RECT* pRect)
{
    if (!pRect)
        return;
    if (!g_bVirtualKnown) {
        g_rcVirtual.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
        g_rcVirtual.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        g_rcVirtual.right = g_rcVirtual.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        g_rcVirtual.bottom = g_rcVirtual.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        // A system that has no answer yet is asked again next time.
        g_bVirtualKnown = g_rcVirtual.right > g_rcVirtual.left && g_rcVirtual.bottom > g_rcVirtual.top;
    }
    *pRect = g_rcVirtual;
}

void ForgetVirtualScreenRect() { g_bVirtualKnown = false; }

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
