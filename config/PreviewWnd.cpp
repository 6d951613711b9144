#include "config/PreviewWnd.h"

#include <oleacc.h>

#include <algorithm>
#include <cmath>

#include "base/Platform.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "windows/DisplayMonitor.h"
#include "windows/DisplayMonitorList.h"

namespace {
constexpr UINT kSmallestDpi = 24;            // below it the clock's font is unreadable anyway
constexpr DWORD kDisplaysLookPeriod = 1000;  // ms
}  // namespace

bool CPreviewWnd::GetAccName(int nChild, std::wstring* pName)
{
    if (nChild != 0)
        return false;
    *pName = L"Preview";
    return true;
}

bool CPreviewWnd::GetAccRole(int nChild, long* pRole)
{
    if (nChild != 0)
        return false;
    *pRole = ROLE_SYSTEM_ANIMATION;
    return true;
}

bool CPreviewWnd::ShowsMonitors() const
{
    return m_settings.GetMonitorMode() != CClockSettings::kOneClockAcrossMonitors;
}

std::vector<CRect> CPreviewWnd::EnumerateMonitors()
{
    std::vector<CRect> monitors;
    CRect primary;
    CDisplayMonitor().GetMonitorRect(&primary);
    if (!primary.IsRectEmpty())
        monitors.push_back(primary);
    CDisplayMonitorList list;
    for (int i = 0; i < list.GetCount(); ++i) {
        CRect rc;
        list.GetMonitor(i).GetMonitorRect(&rc);
        if (!rc.IsRectEmpty() && std::find(monitors.begin(), monitors.end(), rc) == monitors.end())
            monitors.push_back(rc);
    }
    return monitors;
}

std::vector<CRect> CPreviewWnd::FitMonitors(const std::vector<CRect>& monitors, const CRect& area)
{
    std::vector<CRect> fitted;
    CRect bounds;
    for (const CRect& rc : monitors)
        ::UnionRect(&bounds, &bounds, &rc);
    if (bounds.IsRectEmpty() || area.IsRectEmpty())
        return fitted;
    // In doubles: the monitors' coordinates are the system's and may be anything.
    const double width = static_cast<double>(bounds.right) - bounds.left;
    const double height = static_cast<double>(bounds.bottom) - bounds.top;
    const double scale = std::min(area.Width() / width, area.Height() / height);
    const double left = area.left + (area.Width() - width * scale) / 2;
    const double top = area.top + (area.Height() - height * scale) / 2;
    auto x = [&](LONG v) {
        return static_cast<int>(std::lround(left + (static_cast<double>(v) - bounds.left) * scale));
    };
    auto y = [&](LONG v) { return static_cast<int>(std::lround(top + (static_cast<double>(v) - bounds.top) * scale)); };
    for (const CRect& rc : monitors)
        fitted.emplace_back(x(rc.left), y(rc.top), x(rc.right), y(rc.bottom));
    return fitted;
}

const std::vector<CRect>& CPreviewWnd::Screens() const
{
    CRect client;
    GetClientRect(&client);
    // A child window hears of no display change: the virtual screen and the
    // number of monitors tell, looked at once a second (under Wine each look
    // costs calls to the server).
    const DWORD now = Platform().GetTickCount();
    bool bRelayout = !m_bLaidOut || !(client == m_rcLaidOut);
    if (bRelayout || now - m_dwDisplaysSeen >= kDisplaysLookPeriod) {
        const CRect virtualScreen(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                                  ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
        const int nMonitors = Platform().MonitorCount();
        bRelayout = bRelayout || !(virtualScreen == m_rcVirtualScreen) || nMonitors != m_nMonitors;
        m_rcVirtualScreen = virtualScreen;
        m_nMonitors = nMonitors;
        m_dwDisplaysSeen = now;
    }
    if (bRelayout) {
        m_screens = FitMonitors(EnumerateMonitors(), client);
        m_rcLaidOut = client;
        m_bLaidOut = true;
    }
    return m_screens;
}

UINT CPreviewWnd::GetDpiAt(CPoint ptClient) const
{
    UINT nDpi = CClockWnd::GetDpiAt(ptClient);
    if (!ShowsMonitors())
        return nDpi;
    const std::vector<CRect>& screens = Screens();
    if (screens.empty())
        return nDpi;
    // The clocks alike, each shrunk as far as the smallest monitor that
    // gets one is smaller than the preview, so that every one fits as the
    // plain clock fits the preview.
    const CRect& client = m_rcLaidOut;
    const bool bEvery = m_settings.GetMonitorMode() == CClockSettings::kClockOnEveryMonitor;
    double share = 1.0;
    for (size_t i = 0; i < (bEvery ? screens.size() : 1); ++i) {
        const CRect& screen = screens[i];
        share = std::min({share, static_cast<double>(screen.Width()) / std::max<LONG>(client.Width(), 1),
                          static_cast<double>(screen.Height()) / std::max<LONG>(client.Height(), 1)});
    }
    const auto scaled = static_cast<UINT>(std::lround(nDpi * std::clamp(share, 0.0, 1.0)));
    return std::clamp(scaled, std::min(kSmallestDpi, nDpi), nDpi);
}

void CPreviewWnd::DrawClock(CDC* pDC)
{
    if (!Face() || !ShowsMonitors() || Screens().empty()) {
        CClockWnd::DrawClock(pDC);
        return;
    }
    // The face stays at the window's centre; each monitor that gets a clock
    // shows it moved to its own centre, inside its outline.
    HDC hdc = pDC->GetSafeHdc();
    const CPoint centre = GetWindowCentre();
    const bool bEvery = m_settings.GetMonitorMode() == CClockSettings::kClockOnEveryMonitor;
    bool bStepped = false;
    const std::vector<CRect>& screens = Screens();
    for (size_t i = 0; i < screens.size(); ++i) {
        const CRect& screen = screens[i];
        if (screen.Width() < 3 || screen.Height() < 3)
            continue;  // too small to show anything inside its outline
        pDC->Draw3dRect(&screen, kOutlineColour, kOutlineColour);
        if (i > 0 && !bEvery)
            continue;
        const CPoint home = screen.CenterPoint();
        CScopedSavedDC saved(hdc);
        ::IntersectClipRect(hdc, screen.left + 1, screen.top + 1, screen.right - 1, screen.bottom - 1);
        ::OffsetWindowOrgEx(hdc, centre.x - home.x, centre.y - home.y, nullptr);
        // One step for the frame; the other monitors show the same one.
        if (bStepped)
            PaintFace(*Face(), pDC);
        else
            DrawFace(*Face(), pDC);
        bStepped = true;
    }
}

void CPreviewWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The clocks on the monitors are copies of the one face at another
    // place: the whole preview is painted while it shows them, and once more
    // when it stops, so that no outline stays behind.
    const bool bMonitors = ShowsMonitors();
    if (nIDEvent == kAnimationTimer && (bMonitors || m_bShowedMonitors)) {
        CRect client;
        GetClientRect(&client);
        RepaintAtNextTick(client);
    }
    if (nIDEvent == kAnimationTimer)
        m_bShowedMonitors = bMonitors;
    CClockWnd::OnTimer(nIDEvent);
}

void CPreviewWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CClockWnd::OnMouseMove(nFlags, point);
    // The pointer is on none of the little monitors: the clocks stay at home.
    if (ShowsMonitors())
        CentreTarget();
}
