#include "windows/DpiAtPoint.h"

#include "base/Platform.h"
#include "framework/Wnd.h"

UINT CDpiAtPoint::Get(const CWnd& wnd, CPoint ptClient) const
{
    if (m_nDpi && m_pt == ptClient)
        return m_nDpi;
    POINT pt = ptClient;
    wnd.ClientToScreen(&pt);
    m_pt = ptClient;
    m_nDpi = OfScreenPoint(pt);
    return m_nDpi;
}

UINT CDpiAtPoint::OfScreenPoint(POINT ptScreen)
{
    return Platform().MonitorDpi(::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST));
}
