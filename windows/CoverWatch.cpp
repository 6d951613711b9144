#include "windows/CoverWatch.h"

#include "framework/ScopedHandle.h"
#include "framework/Wnd.h"

namespace {
using CScopedRegion = CScopedHandle<HRGN, &::DeleteObject>;
}  // namespace

bool CCoverWatch::IsCoveredOnFrame(DWORD dwNow, bool bRunning)
{
    if (bRunning && dwNow - m_dwLook < kLookWhileRunning)
        return false;
    m_dwLook = dwNow;
    return IsCovered();
}

bool CCoverWatch::IsCovered() const
{
    // The windows above the clock's top-level window, nearest first, each
    // taking its shape away from what is left of the clock.
    const HWND hWnd = m_wnd.m_hWnd;
    HWND hRoot = (m_wnd.GetStyle() & WS_CHILD) ? ::GetAncestor(hWnd, GA_ROOT) : hWnd;
    HWND hAbove = hRoot ? ::GetWindow(hRoot, GW_HWNDPREV) : nullptr;
    if (!hAbove)
        return false;
    RECT rc{};
    m_wnd.GetWindowRect(&rc);
    CScopedRegion left(::CreateRectRgnIndirect(&rc));
    CScopedRegion shape(::CreateRectRgn(0, 0, 0, 0));
    if (!left.h || !shape.h)
        return false;
    for (; hAbove; hAbove = ::GetWindow(hAbove, GW_HWNDPREV)) {
        // Layered and click-through windows may let the clock show through.
        if (!::IsWindowVisible(hAbove) || ::IsIconic(hAbove) ||
            (::GetWindowLongA(hAbove, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT)))
            continue;
        RECT r{};
        if (!::GetWindowRect(hAbove, &r))
            continue;
        if (::GetWindowRgn(hAbove, shape.h) == ERROR)
            ::SetRectRgn(shape.h, r.left, r.top, r.right, r.bottom);
        else
            ::OffsetRgn(shape.h, r.left, r.top);
        RECT box;
        if (::CombineRgn(left.h, left.h, shape.h, RGN_DIFF) == NULLREGION || ::GetRgnBox(left.h, &box) == NULLREGION)
            return true;
    }
    return false;
}
