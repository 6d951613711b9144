#include "windows/ClockWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "base/Platform.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/OffscreenDC.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "windows/ClockFont.h"
#include "windows/DisplayMonitor.h"
#include "windows/GdiCanvas.h"

bool g_bFirstErase = true;

CClockWnd::CClockWnd() = default;

CClockWnd::~CClockWnd() { DestroyLiveWindow(); }

void CClockWnd::DestroyLiveWindow()
{
    // Deleted by its owner while the window still exists (a window not meant
    // to delete itself): take the window down while the handlers still run,
    // and never let PostNcDestroy delete the object a second time.
    if (m_hWnd && m_bOwned && ::IsWindow(m_hWnd)) {
        m_bAutoDelete = FALSE;
        ::DestroyWindow(m_hWnd);
    }
}

const char* CClockWnd::RegisterClockClass()
{
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
    return AfxRegisterWndClass(CS_OWNDC | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, hIcon);
}

BOOL CClockWnd::Create(DWORD dwExStyle, const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID)
{
    return CreateEx(dwExStyle, RegisterClockClass(), lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

CPoint CClockWnd::GetWindowCentre() const
{
    RECT rc{};
    GetWindowRect(&rc);
    return CPoint((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
}

void CClockWnd::CentreTarget()
{
    if (m_pView)
        m_pView->Face().SetTarget(GetWindowCentre());
}

CClockFace* CClockWnd::Face() const { return m_pView ? &m_pView->Face() : nullptr; }

CClockView& CClockWnd::GetOtherView(size_t, HGDIOBJ*) { return *m_pView; }

void CClockWnd::RepaintAtNextTick(const RECT& rc)
{
    if (m_pView)
        m_pView->AddStale(rc);
    else
        ::UnionRect(&m_rcStale, &m_rcStale, &rc);
}

void CClockWnd::DrawFace(CClockFace& face, CDC* pDC) { DrawOn(face, pDC, m_bFramePaint); }

void CClockWnd::PaintFace(CClockFace& face, CDC* pDC) { DrawOn(face, pDC, true); }

void CClockWnd::DrawOn(CClockFace& face, CDC* pDC, bool bStepped)
{
    CGdiCanvas canvas(*pDC);
    if (bStepped)
        face.Paint(&canvas);
    else
        face.Draw(&canvas);
    m_nOutlined += canvas.GetOutlinedCount();
}

HGDIOBJ CClockWnd::SettingsFont() const { return m_font.Get(m_settings); }

void CClockWnd::DrawClock(CDC* pDC)
{
    if (m_pView)
        DrawFace(m_pView->Face(), pDC);
}

void CClockWnd::ApplySettings(const CClockSettings& settings)
{
    CRect inked;
    if (m_pView)
        m_pView->Face().GetInkRect(&inked);
    ::UnionRect(&m_rcStale, &m_rcStale, &inked);
    m_canvas.UseFont(nullptr);  // the record's font is about to be replaced
    const DWORD dwLastStep = m_pView ? m_pView->GetLastStep() : Platform().GetTickCount();
    m_pView.reset();
    if (&settings != &m_settings)
        m_settings = settings;
    m_nDpi = GetDpiAt(GetWindowCentre());
    MakeDpiFont();
    // The new clock keeps the frames' beat and clears the old one's pixels.
    m_pView = std::make_unique<CClockView>(m_settings, m_nDpi, dwLastStep);
    m_pView->AddStale(m_rcStale);
    m_rcStale = RECT{};
    ChooseRingFont();
    m_budget = CFrameBudget{};  // what the old face cost says nothing of the new
    CentreTarget();
    Wake();
}

UINT CClockWnd::GetDpiAt(CPoint) const { return GetWindowDpi(m_hWnd); }

void CClockWnd::MakeDpiFont()
{
    m_canvas.UseFont(nullptr);  // the font it may hold is about to go
    m_font.Make(m_settings, m_nDpi);
}

void CClockWnd::ChooseRingFont()
{
    m_canvas.UseFont(nullptr);
    CDC* pDC = m_canvas.GetDC(nullptr);
    if (m_pView && pDC->GetSafeHdc())
        m_font.ChooseRing(pDC->GetSafeHdc(), m_settings, m_pView->Face().GetRingText());
}

void CClockWnd::UpdateDpi()
{
    if (!m_pView)
        return;
    UINT nDpi = GetDpiAt(m_pView->Face().GetTarget());
    if (nDpi == m_nDpi)
        return;
    m_nDpi = nDpi;
    MakeDpiFont();
    m_pView->Face().SetDpi(nDpi);
    ChooseRingFont();
}

LRESULT CClockWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        m_watch.Stop();
    if (message == WM_DISPLAYCHANGE || message == WM_SETTINGCHANGE || message == kWmDpiChanged)
        ForgetVirtualScreenRect();
    const bool bNotice = m_watch.OnMessage(message, wParam, lParam);
    LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    if (bNotice && message == WM_POWERBROADCAST)
        r = TRUE;
    if (message == kWmDpiChanged || message == kWmDpiChangedAfterParent)
        UpdateDpi();
    if (!m_hWnd || !m_pView || message == WM_DESTROY || message == WM_NCDESTROY)
        return r;
    switch (m_pacer.GetPace()) {
        case Pace::Paused:
            // What can make the clock seen again: it is shown or uncovered
            // (a paint of what was hidden), a display or the session returns.
            if ((bNotice || message == WM_PAINT || message == WM_WINDOWPOSCHANGED || message == WM_SHOWWINDOW ||
                 message == WM_SIZE || message == WM_DISPLAYCHANGE) &&
                CanBeSeen())
                Resume();
            break;
        case Pace::Resting:
            // Whatever a message did (the pointer, a wander, a paint's step,
            // another size of screen), the clock wakes as soon as it moves.
            if (message == kWmDpiChanged || message == kWmDpiChangedAfterParent || message == WM_DISPLAYCHANGE ||
                message == WM_SIZE || RestIsBroken())
                Wake();
            break;
        case Pace::Running: break;
    }
    return r;
}

bool CClockWnd::CanBeSeen()
{
    return IsWindowVisible() && !::IsIconic(m_hWnd) && m_watch.CanBeSeen() && !m_cover.IsCovered();
}

bool CClockWnd::CanBeSeenOnFrame(DWORD dwNow)
{
    if (!IsWindowVisible() || ::IsIconic(m_hWnd) || !m_watch.CanBeSeen())
        return false;
    return !m_cover.IsCoveredOnFrame(dwNow, m_pacer.GetPace() == Pace::Running);
}

bool CClockWnd::RestIsBroken()
{
    bool bBroken = false;
    ForEachView([&bBroken](CClockView& view) { bBroken = bBroken || view.IsRestBroken(); });
    return bBroken;
}

void CClockWnd::PlanNextTick()
{
    // Rest until the frame of the beat that shows the next change of any
    // of the clocks, when none changes anything on screen before it.
    unsigned frames = UINT_MAX;
    ForEachView([&frames](CClockView& view) {
        if (frames > 1)
            frames = std::min(frames, view.FramesToNextChange());
    });
    if (frames <= 1) {
        m_pacer.Run();
        return;
    }
    ForEachView([](CClockView& view) { view.Rest(); });
    m_pacer.Rest(frames);
}

void CClockWnd::Wake()
{
    if (m_pView)
        m_pacer.Wake(m_pView->GetLastStep());
}

void CClockWnd::Pause() { m_pacer.Pause(IsWindowVisible() && !::IsIconic(m_hWnd) && m_watch.CanBeSeen()); }

void CClockWnd::Resume()
{
    // No catching up: the glyphs move only when the clock is drawn, and a
    // clock shown again goes on from where it was last seen.
    const DWORD now = Platform().GetTickCount();
    ForEachView([now](CClockView& view) { view.Resume(now); });
    m_pacer.Resume();
}

int CClockWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (int r = CWnd::OnCreate(lpCreateStruct); r != 0)
        return r;
    m_settings.Load();
    m_nDpi = GetDpiAt(GetWindowCentre());
    MakeDpiFont();
    const DWORD now = Platform().GetTickCount();
    m_pView = std::make_unique<CClockView>(m_settings, m_nDpi, now);
    m_pView->AddStale(m_rcStale);
    m_rcStale = RECT{};
    ChooseRingFont();
    m_nTimer = SetTimer(kAnimationTimer, kAnimationPeriod, nullptr);
    m_pacer.Started(now);
    m_watch.Start(m_hWnd);
    CentreTarget();
    return 0;
}

void CClockWnd::OnDestroy()
{
    m_pView.reset();
    CWnd::OnDestroy();
}

void CClockWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The step is taken here and only the pixels it changes are painted,
    // straight away through the window's own context: going through
    // InvalidateRect and WM_PAINT would cost six more calls to the Wine
    // server every frame. A hidden window gets no paints, so no steps.
    const DWORD now = Platform().GetTickCount();
    if (nIDEvent == kAnimationTimer && m_pView && !CanBeSeenOnFrame(now)) {
        Pause();
    } else if (nIDEvent == kAnimationTimer && m_pView) {
        if (m_pacer.GetPace() == Pace::Paused)
            Resume();
        m_bFrameDeferred = m_budget.Defers(now);
        if (m_bFrameDeferred) {
            // Taken unseen before the next drawn frame, toward the latest target.
            ForEachView([](CClockView& view) { view.Rest(); });
            CWnd::OnTimer(nIDEvent);
            return;
        }
        m_budget.Begin();
        const unsigned long outlined = m_nOutlined;
        Frame(now);
        m_budget.End(Platform().GetTickCount(), m_nOutlined != outlined);
        PlanNextTick();
    } else if (nIDEvent == kAnimationTimer && !m_pView) {
        InvalidateRect(&m_rcUpdate, TRUE);
    }
    CWnd::OnTimer(nIDEvent);
}

void CClockWnd::Frame(DWORD dwNow)
{
    // The clock may have moved onto a monitor of another DPI.
    UpdateDpi();
    CDC* pDC = m_canvas.GetDC(nullptr);
    CGdiCanvas measure(*pDC);
    CCanvas* pMeasure = pDC->GetSafeHdc() ? &measure : nullptr;
    RECT client{};
    GetClientRect(&client);
    CDamage damage;
    m_pView->SetArea(client);
    if (pMeasure)
        m_canvas.UseFont(SettingsFont());
    m_pView->Step(pMeasure, dwNow, &damage);
    for (size_t i = 0; i < GetOtherViewCount(); ++i) {
        HGDIOBJ hFont = nullptr;
        CClockView& view = GetOtherView(i, &hFont);
        if (pMeasure)
            m_canvas.UseFont(hFont ? hFont : SettingsFont());
        view.Step(pMeasure, dwNow, &damage);
    }
    if (GetOtherViewCount() && pMeasure)
        m_canvas.UseFont(SettingsFont());
    damage.ClipTo(client);
    damage.Simplify();
    if (damage.IsEmpty())
        return;
    m_rcUpdate = damage.GetBounds();
    CClientDC dc(this);
    m_bFramePaint = true;
    for (size_t i = 0; i < damage.GetCount(); ++i)
        PaintClock(dc, &damage[i]);
    m_bFramePaint = false;
}

BOOL CClockWnd::OnEraseBkgnd(CDC* pDC)
{
    // Every paint fills its own area; only the very first erase in the
    // process clears the window, so nothing flashes on later ones.
    if (g_bFirstErase) {
        RECT rc{};
        GetWindowRect(&rc);
        pDC->BitBlt(0, 0, rc.right - rc.left, rc.bottom - rc.top, nullptr, 0, 0, BLACKNESS);
        g_bFirstErase = false;
    }
    return TRUE;
}

void CClockWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintClock(dc, nullptr);
}

void CClockWnd::PaintClock(CDC& dc, const RECT* pArea)
{
    dc.SetBkColor(RGB(0, 0, 0));
    COffscreenDC canvas(&dc, &m_canvas, pArea);
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetBkColor(RGB(0, 0, 0));
    // The kept canvas holds the font from paint to paint.
    if (canvas.IsBorrowed())
        m_canvas.UseFont(SettingsFont());
    CScopedSelect font(canvas, canvas.IsBorrowed() ? nullptr : SettingsFont());
    canvas.SetTextColor(m_settings.m_crFace);
    DrawClock(&canvas);
}

void CClockWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTrackingLeave && TracksMouseLeave()) {
        m_bTrackingLeave = true;
        TrackMouseLeave();
    }
    if (m_pView)
        m_pView->Face().SetTarget(point);
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CClockWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingLeave = false;
    CentreTarget();
    return 1;
}

void CClockWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
