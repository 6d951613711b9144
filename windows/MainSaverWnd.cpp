#include "windows/MainSaverWnd.h"

#include "base/Platform.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "windows/ClockPlacement.h"
#include "windows/DisplayMonitor.h"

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

UINT CMainSaverWnd::GetDpiAt(CPoint ptClient) const { return m_dpiAt.Get(*this, ptClient); }

int CMainSaverWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CScreenSaverWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_grace.Start(m_settings.m_bExitOnMouse, m_settings.m_nMouseTimeOutInterval);

    if (m_settings.m_bShowNewMailNotification)
        m_overlay.Open(m_notifierFactory);
    if (m_settings.m_bShutDownComputer)
        m_powerOff.Start(m_settings.m_nShutDownComputerInterval);

    m_clocks.Start();
    if (m_clocks.KeepsToMonitors()) {
        MatchClocksToMonitors();
        m_clocks.SendHome(Face());
        Wake();
    }
    return 0;
}

void CMainSaverWnd::OnDestroy()
{
    ReleaseCanvasFont();  // it may hold one of their fonts
    m_clocks.Clear();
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
    m_dpiAt.Forget();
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
    if (Face() && m_clocks.KeepsToMonitors()) {
        m_clocks.FollowDisplayChange(*Face(), dx, dy);
        MatchClocksToMonitors();
    } else if (Face()) {
        ClockPlacement::KeepOnNearestMonitor(*Face(), ClockPlacement::MoveWithCorner(*Face(), dx, dy), *this);
    }
    m_overlay.FollowDisplayChange();
    // The lines and the clock are drawn anew where they now belong.
    InvalidateRect(nullptr, TRUE);
}

void CMainSaverWnd::MatchClocksToMonitors()
{
    ReleaseCanvasFont();  // fonts may be remade or go
    m_clocks.Match([this] { return MeasuringDC(); }, GetLastStep());
    RestoreCanvasFont();
    Wake();
}

void CMainSaverWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_grace.MouseCloses()) {
        // The clock follows the mouse: the idle behaviour starts over.
        if (m_settings.m_bShutDownComputer)
            m_powerOff.Start(m_settings.m_nShutDownComputerInterval);
        m_grace.Restart();
        m_wander.Restart();
    }
    CScreenSaverWnd::OnMouseMove(nFlags, point);
    if (Face() && m_clocks.KeepsToMonitors()) {
        m_clocks.FollowPointer(*Face(), point);
        Wake();
    }
}

LRESULT CMainSaverWnd::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = CClockWnd::OnMouseLeave(wParam, lParam);
    if (Face() && m_clocks.KeepsToMonitors()) {
        m_clocks.SendHome(Face());
        Wake();
    }
    return r;
}

void CMainSaverWnd::Wander()
{
    if (Face() && m_clocks.KeepsToMonitors()) {
        // Each clock wanders on its own monitor.
        m_clocks.Wander(*Face());
        Wake();
    } else if (Face()) {
        Face()->SetTarget(ClockPlacement::RandomPointOnAMonitor(*this, Face()->GetRadius()));
    }
}

void CMainSaverWnd::Nudge()
{
    if (!Face())
        return;
    ClockPlacement::Nudge(*Face());
    m_clocks.Nudge();
    if (m_clocks.Count())
        Wake();
}

void CMainSaverWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SaverTimers::kBlink)
        m_overlay.Blink();
    else if (nIDEvent == SaverTimers::kShutdown)
        m_powerOff.OnTimer();
    else if (!m_grace.OnTimer(nIDEvent))
        m_wander.OnTimer(nIDEvent);
    if (nIDEvent == kAnimationTimer)
        m_overlay.RepaintChangedLines();
    // The animation step for timer 1 (every monitor's clock), default
    // processing for every id.
    CClockWnd::OnTimer(nIDEvent);
}

void CMainSaverWnd::DrawClock(CDC* pDC)
{
    m_overlay.Draw(pDC);

    // The clock is painted over the texts.
    if (!Face())
        return;
    auto draw = [this](CClockFace& face, CDC* pDC) { DrawFace(face, pDC); };
    if (m_clocks.KeepsToMonitors())
        m_clocks.Draw(*Face(), pDC, draw);
    else
        draw(*Face(), pDC);
}
