#include "windows/MainSaverWnd.h"

#include <algorithm>

#include "base/Numeric.h"
#include "base/Platform.h"
#include "clock/ClockElement.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "windows/ClockFont.h"
#include "windows/DisplayMonitor.h"
#include "windows/DisplayMonitorList.h"

namespace {

constexpr int64_t kMinute = 60000;

// Through the seam, so the tests give each monitor a DPI of its own.
UINT MonitorDpiAt(POINT ptScreen)
{
    return Platform().MonitorDpi(::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST));
}

}  // namespace

CMainSaverWnd::CMainSaverWnd(NotifierFactory factory) : m_notifierFactory(std::move(factory))
{
    Platform().Srand(static_cast<unsigned>(Platform().Time()));
}

CMainSaverWnd::~CMainSaverWnd()
{
    // Here, not only in the base: the base's destructor would reach only its own handlers.
    DestroyLiveWindow();
}

BOOL CMainSaverWnd::CreateFullScreen()
{
    RECT rc{};
    GetVirtualScreenRect(&rc);
    CWinApp* app = AfxGetApp();
    std::string title = app ? app->m_strAppName : AfxLoadString(IDS_APP_TITLE);
    HoldCover();
    // Clipping its children keeps the clock, which paints straight through
    // the window's own context from its timer, off the mail icon.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, RegisterClockClass(), title.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                    rc, CWnd::GetDesktopWindow(), 0, nullptr);
}

UINT CMainSaverWnd::GetDpiAt(CPoint ptClient) const
{
    // Asked every frame, answered anew only when the point moved: each
    // look-up of a monitor costs calls to the Wine server.
    if (m_dpiAt.nDpi && m_dpiAt.pt == ptClient)
        return m_dpiAt.nDpi;
    POINT pt = ptClient;
    ::ClientToScreen(m_hWnd, &pt);
    m_dpiAt = DpiAt{ptClient, MonitorDpiAt(pt)};
    return m_dpiAt.nDpi;
}

int CMainSaverWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CScreenSaverWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nStartTimer = SetTimer(kStartTimer, kStartPeriod);

    if (m_settings.m_bShowNewMailNotification)
        m_overlay.Open(m_notifierFactory);
    if (m_settings.m_bShutDownComputer)
        m_powerOff.Start(m_settings.m_nShutDownComputerInterval);

    m_mode = m_settings.GetMonitorMode();
    if (KeepsToMonitors()) {
        m_rcPrimary = PrimaryMonitorClientRect(*this);
        MatchClocksToMonitors();
        SendClocksHome();
    }
    return 0;
}

void CMainSaverWnd::OnDestroy()
{
    m_canvas.UseFont(nullptr);  // it may hold one of their fonts
    m_otherClocks.clear();
    m_overlay.Close();
    CScreenSaverWnd::OnDestroy();
}

LRESULT CMainSaverWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_DISPLAYCHANGE || message == kWmDpiChanged) && m_hWnd)
        FollowDisplayChange();
    return CScreenSaverWnd::WindowProc(message, wParam, lParam);
}

HBRUSH CMainSaverWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The icons' transparent pixels show the black screen, not a control's face.
    if (m_overlay.IsIcon(pWnd)) {
        pDC->SetBkColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    }
    return CScreenSaverWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CMainSaverWnd::FollowDisplayChange()
{
    // The screens changed under the saver: it covers the new virtual screen.
    ForgetVirtualScreenRect();
    m_dpiAt = DpiAt{};
    CRect before;
    GetWindowRect(&before);
    CRect rc;
    GetVirtualScreenRect(&rc);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
    CRect after;
    GetWindowRect(&after);

    // Client coordinates start at the virtual screen's corner, which may
    // have moved: the clock keeps its place on the screen.
    int dx = before.left - after.left;
    int dy = before.top - after.top;
    auto shiftedInk = [dx, dy](CClockFace& face) {
        CRect ink;
        face.GetInkRect(&ink);
        if (!ink.IsRectEmpty())
            ::OffsetRect(&ink, dx, dy);
        if (dx || dy)
            MoveFaceBy(face, dx, dy);
        return ink;
    };
    if (m_pView && KeepsToMonitors()) {
        CRect ink = shiftedInk(*Face());
        for (auto& clock : m_otherClocks)
            clock->rcInk = shiftedInk(clock->view->Face());
        m_rcPrimary = PrimaryMonitorClientRect(*this);
        KeepFaceOn(*Face(), ink, m_rcPrimary);
        MatchClocksToMonitors();
    } else if (m_pView) {
        KeepClockOnMonitor(shiftedInk(*Face()));
    }
    m_overlay.FollowDisplayChange();
    // The lines and the clock are drawn anew where they now belong.
    InvalidateRect(nullptr, TRUE);
}

void CMainSaverWnd::KeepClockOnMonitor(CRect ink)
{
    // A clock wholly on one monitor stays; one that a removed or smaller
    // monitor left partly or wholly outside goes to the nearest point of the
    // nearest monitor, kept from its edges as the wandering is.
    CPoint target = Face()->GetTarget();
    ClientToScreen(&target);
    CRect monitor;
    CDisplayMonitor(::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST)).GetMonitorRect(&monitor);
    ScreenToClient(&monitor);
    KeepFaceOn(*Face(), ink, monitor);
}

void CMainSaverWnd::KeepFaceOn(CClockFace& face, CRect ink, const CRect& monitor)
{
    // Where the glyphs are and where they are going.
    const CPoint target = face.GetTarget();
    CRect aim(target.x, target.y, target.x + 1, target.y + 1);
    ::UnionRect(&ink, &ink, &aim);
    CRect inside;
    if (::IntersectRect(&inside, &ink, &monitor) && inside == ink)
        return;
    int inset = TruncateToInt(2.0 * face.GetRadius());
    CRect range = monitor;
    ::InflateRect(&range, -inset, -inset);
    if (range.left > range.right || range.top > range.bottom)
        face.SetTarget(monitor.CenterPoint());
    else
        face.SetTarget(CPoint(std::clamp<int>(target.x, range.left, range.right),
                              std::clamp<int>(target.y, range.top, range.bottom)));
}

void CMainSaverWnd::StartMouseTimer()
{
    m_nMouseTimer =
        SetTimer(kMouseTimer, ClampTimerPeriod(static_cast<int64_t>(m_settings.m_nMouseTimeOutInterval) * kMinute));
}

// A new resting place every 30 s to 5 min: long enough to read the clock,
// never so long that it stays on one spot of the screen (one more than the
// span so rand()'s top value reaches the bound).
void CMainSaverWnd::StartWanderTimer()
{
    m_nWanderTimer =
        SetTimer(kWanderTimer, ClampTimerPeriod(TruncateToInt(RandomSpan(Platform().Rand(), 270001, 30000))));
}

// A spell of small nudges every 1 to 2 min keeps a resting clock alive
// without sending it anywhere.
void CMainSaverWnd::StartNudgeStartTimer()
{
    m_nNudgeStartTimer =
        SetTimer(kNudgeStartTimer, ClampTimerPeriod(TruncateToInt(RandomSpan(Platform().Rand(), 60001, 60000))));
}

void CMainSaverWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bMouseCloses) {
        // The clock follows the mouse: the idle behaviour starts over.
        if (m_settings.m_bShutDownComputer)
            m_powerOff.Start(m_settings.m_nShutDownComputerInterval);
        if (m_settings.m_bExitOnMouse) {
            KillTimer(m_nMouseTimer);
            StartMouseTimer();
        }
        KillTimer(m_nNudgeStartTimer);
        StartNudgeStartTimer();
        KillTimer(m_nWanderTimer);
        StartWanderTimer();
    }
    CScreenSaverWnd::OnMouseMove(nFlags, point);
    if (m_pView && KeepsToMonitors())
        FollowPointer(point);
}

LRESULT CMainSaverWnd::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = CClockWnd::OnMouseLeave(wParam, lParam);
    if (m_pView && KeepsToMonitors())
        SendClocksHome();
    return r;
}

void CMainSaverWnd::FollowPointer(CPoint point)
{
    auto follow = [point](CClockFace& face, const CRect& monitor) {
        face.SetTarget(::PtInRect(&monitor, point) ? point : monitor.CenterPoint());
    };
    follow(*Face(), m_rcPrimary);
    for (auto& clock : m_otherClocks)
        follow(clock->view->Face(), clock->rcClient);
    Wake();
}

void CMainSaverWnd::SendClocksHome()
{
    if (m_pView)
        Face()->SetTarget(m_rcPrimary.CenterPoint());
    for (auto& clock : m_otherClocks)
        clock->view->Face().SetTarget(clock->rcClient.CenterPoint());
    Wake();
}

void CMainSaverWnd::MoveFaceBy(CClockFace& face, int dx, int dy) { face.MoveBy(dx, dy); }

void CMainSaverWnd::MatchClocksToMonitors()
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
    for (auto& clock : m_otherClocks) {
        auto it = std::find(monitors.begin(), monitors.end(), clock->rcScreen);
        size_t i = static_cast<size_t>(it - monitors.begin());
        if (it != monitors.end() && !clocks[i])
            clocks[i] = std::move(clock);
        else
            homeless.push_back(std::move(clock));
    }
    m_canvas.UseFont(nullptr);  // fonts may be remade or go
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
        ScreenToClient(&clock.rcClient);
        UINT nDpi = MonitorDpiAt(monitors[i].CenterPoint());
        if (!clock.view) {
            clock.view = std::make_unique<CClockView>(m_settings, nDpi, m_pView->GetLastStep());
        } else if (clock.view->Face().GetDpi() != nDpi) {
            clock.view->Face().SetDpi(nDpi);
            clock.font.DeleteObject();
        }
        clock.view->SetArea(clock.rcClient);
        if (moved || !clock.font.GetSafeHandle()) {
            clock.ringFont = nullptr;
            MakeClockFont(m_settings, nDpi, &clock.font);
            CDC* pDC = m_canvas.GetDC(nullptr);
            clock.ringFont = ::ChooseRingFont(pDC->GetSafeHdc(), FontOf(clock), clock.view->Face().GetRingText(),
                                              &clock.ringFallback);
        }
        if (moved)
            clock.view->Face().SetTarget(clock.rcClient.CenterPoint());
        else
            KeepFaceOn(clock.view->Face(), clock.rcInk, clock.rcClient);
    }
    m_otherClocks = std::move(clocks);
    m_canvas.UseFont(SettingsFont());
    Wake();
}

size_t CMainSaverWnd::GetOtherViewCount() const { return m_otherClocks.size(); }

CClockView& CMainSaverWnd::GetOtherView(size_t i, HGDIOBJ* phFont)
{
    MonitorClock& clock = *m_otherClocks[i];
    if (phFont)
        *phFont = FontOf(clock);
    return *clock.view;
}

HGDIOBJ CMainSaverWnd::FontOf(const MonitorClock& clock) const
{
    // Without one of its own it draws in the settings font itself, not in
    // the window's clock's, which is made for that clock's DPI.
    if (clock.ringFont)
        return clock.ringFont;
    if (HGDIOBJ hFont = clock.font.GetSafeHandle())
        return hFont;
    return m_settings.m_pFont ? m_settings.m_pFont->GetSafeHandle() : nullptr;
}

void CMainSaverWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
        case kWanderTimer:
            if (m_pView && KeepsToMonitors()) {
                // Each clock wanders on its own monitor.
                Face()->SetTarget(RandomPointIn(m_rcPrimary, Face()->GetRadius()));
                for (auto& clock : m_otherClocks)
                    clock->view->Face().SetTarget(RandomPointIn(clock->rcClient, clock->view->Face().GetRadius()));
                Wake();
            } else if (m_pView) {
                Face()->SetTarget(PickRandomPoint());
            }
            break;
        case kStartTimer:
            m_bMouseCloses = FALSE;
            if (m_settings.m_bExitOnMouse)
                StartMouseTimer();
            KillTimer(m_nStartTimer);
            break;
        case kMouseTimer:
            m_bMouseCloses = TRUE;
            KillTimer(m_nMouseTimer);
            break;
        case kBlinkTimer: m_overlay.Blink(); break;
        case kShutdownTimer: m_powerOff.OnTimer(); break;
        case kNudgeTimer: Nudge(); break;
        case kNudgeStartTimer:
            m_nNudgeTimer = SetTimer(kNudgeTimer, kNudgePeriod);
            m_nNudgeStopTimer = SetTimer(kNudgeStopTimer, kNudgePhase);
            KillTimer(m_nNudgeStartTimer);
            break;
        case kNudgeStopTimer:
            KillTimer(m_nNudgeTimer);
            StartNudgeStartTimer();
            KillTimer(m_nNudgeStopTimer);
            break;
        default: break;
    }
    if (nIDEvent == kAnimationTimer)
        m_overlay.RepaintChangedLines();
    // The animation step for timer 1 (every monitor's clock), default
    // processing for every id.
    CClockWnd::OnTimer(nIDEvent);
}

POINT CMainSaverWnd::PickRandomPoint()
{
    auto monitors = std::make_unique<CDisplayMonitorList>();
    int n = monitors ? monitors->GetCount() : 0;
    int index = std::clamp(TruncateToInt(RandomSpan(Platform().Rand(), n, 0)), 0, n > 0 ? n - 1 : 0);
    CRect rc;
    if (monitors)
        monitors->GetMonitor(index).GetMonitorRect(&rc);
    ScreenToClient(&rc);

    return RandomPointIn(rc, m_pView ? Face()->GetRadius() : 0.0);
}

POINT CMainSaverWnd::RandomPointIn(const CRect& rc, double dRadius)
{
    // Shrunk by twice the radius on every side (saturating: the radius comes
    // from a stored font and may be anything).
    int64_t inset = TruncateToInt(2.0 * dRadius);
    int64_t left = SaturateToInt(rc.left + inset);
    int64_t top = SaturateToInt(rc.top + inset);
    int64_t right = SaturateToInt(rc.right - inset);
    int64_t bottom = SaturateToInt(rc.bottom - inset);

    int r1 = Platform().Rand();
    int r2 = Platform().Rand();
    POINT pt;
    pt.x = TruncateToInt(RandomSpan(r1, static_cast<double>(right - left + 1), static_cast<double>(left)));
    pt.y = TruncateToInt(RandomSpan(r2, static_cast<double>(bottom - top + 1), static_cast<double>(top)));
    return pt;
}

void CMainSaverWnd::Nudge()
{
    if (!m_pView)
        return;
    NudgeFace(*Face());
    for (auto& clock : m_otherClocks)
        NudgeFace(clock->view->Face());
    if (!m_otherClocks.empty())
        Wake();
}

void CMainSaverWnd::NudgeFace(CClockFace& face)
{
    int r1 = Platform().Rand();
    int r2 = Platform().Rand();
    CPoint pt = face.GetTarget();
    pt.x = SaturatingAdd(pt.x, TruncateToInt(RandomSpan(r1, 21, -10)));
    pt.y = SaturatingAdd(pt.y, TruncateToInt(RandomSpan(r2, 21, -10)));
    face.SetTarget(pt);
}

void CMainSaverWnd::DrawClock(CDC* pDC)
{
    m_overlay.Draw(pDC);

    // The clock is painted over the texts.
    if (!m_pView)
        return;
    if (!KeepsToMonitors()) {
        DrawFace(*Face(), pDC);
        return;
    }
    // Each clock only on its own monitor: the others stay black.
    auto drawOn = [this, pDC](CClockFace& face, const CRect& monitor, HGDIOBJ hFont) {
        CScopedSavedDC saved(pDC->GetSafeHdc());
        ::IntersectClipRect(pDC->GetSafeHdc(), monitor.left, monitor.top, monitor.right, monitor.bottom);
        CScopedSelect font(*pDC, hFont);
        DrawFace(face, pDC);
    };
    drawOn(*Face(), m_rcPrimary, nullptr);
    for (auto& clock : m_otherClocks)
        drawOn(clock->view->Face(), clock->rcClient, FontOf(*clock));
}
