#include "windows/MonitorClocks.h"

#include <algorithm>

#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "framework/Wnd.h"
#include "windows/ClockPlacement.h"
#include "windows/DisplayMonitor.h"
#include "windows/DisplayMonitorList.h"
#include "windows/DpiAtPoint.h"

void CMonitorClocks::Start()
{
    m_mode = m_settings.GetMonitorMode();
    if (KeepsToMonitors())
        m_rcPrimary = PrimaryMonitorClientRect(m_owner);
}

void CMonitorClocks::Match(const std::function<HDC()>& measuring, DWORD dwLastStep)
{
    // The monitors besides the primary, each once.
    std::vector<CRect> monitors;
    if (m_mode == CClockSettings::kClockOnEveryMonitor) {
        CRect primary;
        CDisplayMonitor().GetMonitorRect(&primary);
        auto list = std::make_unique<CDisplayMonitorList>();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CRect rc;
            list->GetMonitor(i).GetMonitorRect(&rc);
            if (!rc.IsRectEmpty() && !(rc == primary) &&
                std::find(monitors.begin(), monitors.end(), rc) == monitors.end())
                monitors.push_back(rc);
        }
    }
    // A clock stays on its monitor while that is still there; the others
    // take the monitors left over, in order, or go.
    std::vector<std::unique_ptr<MonitorClock>> clocks(monitors.size());
    std::vector<std::unique_ptr<MonitorClock>> homeless;
    for (auto& clock : m_clocks) {
        auto it = std::find(monitors.begin(), monitors.end(), clock->rcScreen);
        size_t i = static_cast<size_t>(it - monitors.begin());
        if (it != monitors.end() && !clocks[i])
            clocks[i] = std::move(clock);
        else
            homeless.push_back(std::move(clock));
    }
    for (size_t i = 0; i < monitors.size(); ++i) {
        bool moved = !clocks[i];
        if (moved && !homeless.empty()) {
            clocks[i] = std::move(homeless.back());
            homeless.pop_back();
        } else if (moved) {
            clocks[i] = std::make_unique<MonitorClock>();
        }
        MonitorClock& clock = *clocks[i];
        clock.rcScreen = monitors[i];
        clock.rcClient = monitors[i];
        m_owner.ScreenToClient(&clock.rcClient);
        UINT nDpi = CDpiAtPoint::OfScreenPoint(monitors[i].CenterPoint());
        bool dpiChanged = false;
        if (!clock.view) {
            clock.view = std::make_unique<CClockView>(m_settings, nDpi, dwLastStep);
        } else if (clock.view->Face().GetDpi() != nDpi) {
            clock.view->Face().SetDpi(nDpi);
            dpiChanged = true;
        }
        clock.view->SetArea(clock.rcClient);
        if (moved || dpiChanged || !clock.font.Scaled().GetSafeHandle()) {
            clock.font.Make(m_settings, nDpi);
            clock.font.ChooseRing(measuring(), m_settings, clock.view->Face().GetRingText());
        }
        if (moved)
            clock.view->Face().SetTarget(clock.rcClient.CenterPoint());
        else
            ClockPlacement::KeepOn(clock.view->Face(), clock.rcInk, clock.rcClient);
    }
    m_clocks = std::move(clocks);
}

void CMonitorClocks::FollowDisplayChange(CClockFace& own, int dx, int dy)
{
    CRect ink = ClockPlacement::MoveWithCorner(own, dx, dy);
    for (auto& clock : m_clocks)
        clock->rcInk = ClockPlacement::MoveWithCorner(clock->view->Face(), dx, dy);
    m_rcPrimary = PrimaryMonitorClientRect(m_owner);
    ClockPlacement::KeepOn(own, ink, m_rcPrimary);
}

void CMonitorClocks::FollowPointer(CClockFace& own, CPoint point)
{
    auto follow = [point](CClockFace& face, const CRect& monitor) {
        face.SetTarget(::PtInRect(&monitor, point) ? point : monitor.CenterPoint());
    };
    follow(own, m_rcPrimary);
    for (auto& clock : m_clocks)
        follow(clock->view->Face(), clock->rcClient);
}

void CMonitorClocks::SendHome(CClockFace* own)
{
    if (own)
        own->SetTarget(m_rcPrimary.CenterPoint());
    for (auto& clock : m_clocks)
        clock->view->Face().SetTarget(clock->rcClient.CenterPoint());
}

void CMonitorClocks::Wander(CClockFace& own)
{
    own.SetTarget(ClockPlacement::RandomPointIn(m_rcPrimary, own.GetRadius()));
    for (auto& clock : m_clocks)
        clock->view->Face().SetTarget(ClockPlacement::RandomPointIn(clock->rcClient, clock->view->Face().GetRadius()));
}

void CMonitorClocks::Nudge()
{
    for (auto& clock : m_clocks)
        ClockPlacement::Nudge(clock->view->Face());
}

void CMonitorClocks::Draw(CClockFace& own, CDC* pDC, const std::function<void(CClockFace&, CDC*)>& drawFace)
{
    auto drawOn = [pDC, &drawFace](CClockFace& face, const CRect& monitor, HGDIOBJ hFont) {
        CScopedSavedDC saved(pDC->GetSafeHdc());
        ::IntersectClipRect(pDC->GetSafeHdc(), monitor.left, monitor.top, monitor.right, monitor.bottom);
        CScopedSelect font(*pDC, hFont);
        drawFace(face, pDC);
    };
    drawOn(own, m_rcPrimary, nullptr);
    for (auto& clock : m_clocks)
        drawOn(clock->view->Face(), clock->rcClient, clock->font.Get(m_settings));
}

CClockView& CMonitorClocks::View(size_t i, HGDIOBJ* phFont)
{
    MonitorClock& clock = *m_clocks[i];
    // Without one of its own it draws in the settings font itself, not in
    // the window's clock's, which is made for that clock's DPI.
    if (phFont)
        *phFont = clock.font.Get(m_settings);
    return *clock.view;
}
