#include "windows/ClockWnd.h"

#include <commctrl.h>

#include <algorithm>

#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/OffscreenDC.h"
#include "framework/Platform.h"
#include "framework/ScopedHandle.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "res/resource.h"

bool g_bFirstErase = true;

namespace {
using CScopedRegion = CScopedHandle<HRGN, &::DeleteObject>;
}  // namespace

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
    if (m_pFace)
        m_pFace->SetTarget(GetWindowCentre());
}

HGDIOBJ CClockWnd::SettingsFont() const
{
    // The settings font scaled to the clock's DPI, when it needs scaling.
    if (HGDIOBJ hFont = m_fontDpi.GetSafeHandle())
        return hFont;
    return m_settings.m_pFont ? m_settings.m_pFont->GetSafeHandle() : nullptr;
}

void CClockWnd::DrawClock(CDC* pDC)
{
    if (m_pFace)
        m_pFace->Draw(pDC);
}

void CClockWnd::ApplySettings(const CClockSettings& settings)
{
    if (m_pFace) {
        RECT inked{};
        m_pFace->GetInkRect(&inked);
        ::UnionRect(&m_rcStale, &m_rcStale, &inked);
    }
    m_canvas.UseFont(nullptr);  // the record's font is about to be replaced
    m_pFace.reset();
    if (&settings != &m_settings)
        m_settings = settings;
    m_nDpi = GetDpiAt(GetWindowCentre());
    MakeDpiFont();
    m_pFace = std::make_unique<CClockFace>(m_settings, m_nDpi);
    m_budget = CFrameBudget{};  // what the old face cost says nothing of the new
    CentreTarget();
    Wake();
}

UINT CClockWnd::GetDpiAt(CPoint) const { return GetWindowDpi(m_hWnd); }

void CClockWnd::MakeDpiFont()
{
    m_canvas.UseFont(nullptr);  // the font it may hold is about to go
    m_fontDpi.DeleteObject();
    LOGFONTA lf{};
    if (!m_settings.m_pFont || m_settings.GetStoredLogFont(&lf) != sizeof lf)
        return;
    // The settings font is already the right one: an owned font is made at
    // 96 DPI, the stock font comes in the system's size.
    UINT nFontDpi = m_settings.m_pFont->IsOwned() ? kDefaultDpi : GetSystemDpi();
    if (m_nDpi == nFontDpi)
        return;
    ScaleLogFont(lf, kDefaultDpi, m_nDpi);
    m_fontDpi.CreateFontIndirect(&lf);
}

void CClockWnd::UpdateDpi()
{
    if (!m_pFace)
        return;
    UINT nDpi = GetDpiAt(m_pFace->GetTarget());
    if (nDpi == m_nDpi)
        return;
    m_nDpi = nDpi;
    MakeDpiFont();
    m_pFace->SetDpi(nDpi);
}

LRESULT CClockWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        m_watch.Stop();
    const bool bNotice = m_watch.OnMessage(message, wParam, lParam);
    LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    if (bNotice && message == WM_POWERBROADCAST)
        r = TRUE;
    if (message == kWmDpiChanged || message == kWmDpiChangedAfterParent)
        UpdateDpi();
    if (!m_hWnd || !m_pFace || message == WM_DESTROY || message == WM_NCDESTROY)
        return r;
    switch (m_tickTimer.pace) {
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
                message == WM_SIZE || !::IsRectEmpty(&m_rcStale) || m_pFace.get() != m_pRestFace ||
                m_pFace->GetTarget() != m_ptRestTarget || m_pFace->IsChangePending())
                Wake();
            break;
        case Pace::Running: break;
    }
    return r;
}

bool CClockWnd::CanBeSeen() { return IsWindowVisible() && !::IsIconic(m_hWnd) && m_watch.CanBeSeen() && !IsCovered(); }

bool CClockWnd::IsCovered() const
{
    // The windows above the clock's top-level window, nearest first, each
    // taking its shape away from what is left of the clock. The system does
    // not tell a window when others cover it, nor (under Wine) clip its
    // drawing by them, so this asks the window order itself.
    HWND hRoot = (GetStyle() & WS_CHILD) ? ::GetAncestor(m_hWnd, GA_ROOT) : m_hWnd;
    HWND hAbove = hRoot ? ::GetWindow(hRoot, GW_HWNDPREV) : nullptr;
    if (!hAbove)
        return false;
    RECT rc{};
    GetWindowRect(&rc);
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

void CClockWnd::SetTickTimer(Pace pace, UINT nPeriod)
{
    // The timer is set anew only when its period changes: a resting clock
    // woken each second by a timer of one second leaves it running.
    const bool bSame = m_tickTimer.pace != Pace::Paused && m_tickTimer.nPeriod == nPeriod;
    m_tickTimer.pace = pace;
    if (bSame)
        return;
    m_tickTimer.nPeriod = nPeriod;
    m_tickTimer.dwSetAt = Platform().GetTickCount();
    ++m_tickTimer.nSets;
    ::SetTimer(m_hWnd, kAnimationTimer, nPeriod, nullptr);
}

void CClockWnd::PlanNextTick()
{
    // Rest until the frame of the beat at or after the next change, when
    // nothing on screen changes before it.
    const DWORD due = m_pFace->GetNextChangeDue();
    const DWORD frames = std::max<DWORD>((due + kAnimationPeriod - 1) / kAnimationPeriod, 1);
    if (!::IsRectEmpty(&m_rcStale) || !m_pFace->HoldsStill(frames)) {
        SetTickTimer(Pace::Running, kAnimationPeriod);
        return;
    }
    m_ptRestTarget = m_pFace->GetTarget();
    m_pRestFace = m_pFace.get();
    m_bStepsSkipped = true;
    SetTickTimer(Pace::Resting, frames * kAnimationPeriod);
}

void CClockWnd::Wake()
{
    if (!m_hWnd || m_tickTimer.pace != Pace::Resting)
        return;
    // The next frame of the beat, as if the timer had never rested.
    const DWORD since = Platform().GetTickCount() - m_dwLastStep;
    const DWORD wait = kAnimationPeriod - since % kAnimationPeriod;
    SetTickTimer(Pace::Running, std::max<DWORD>(wait, USER_TIMER_MINIMUM));
}

void CClockWnd::Pause()
{
    if (m_tickTimer.pace != Pace::Paused) {
        m_tickTimer.pace = Pace::Paused;
        m_tickTimer.dwSetAt = Platform().GetTickCount();
        m_tickTimer.nPeriod = 0;
        ::KillTimer(m_hWnd, kAnimationTimer);
    }
    // Nothing tells a window that it is no longer covered (with composition
    // not even a paint), so while only others' windows hide it the timer
    // looks now and then, without a step.
    const bool bLook = IsWindowVisible() && !::IsIconic(m_hWnd) && m_watch.CanBeSeen();
    const UINT nPeriod = bLook ? kCoverLookPeriod : 0;
    if (nPeriod == m_tickTimer.nPeriod)
        return;
    m_tickTimer.nPeriod = nPeriod;
    if (bLook)
        ::SetTimer(m_hWnd, kAnimationTimer, nPeriod, nullptr);
    else
        ::KillTimer(m_hWnd, kAnimationTimer);
}

void CClockWnd::Resume()
{
    // No catching up: the glyphs move only when the clock is drawn, and a
    // clock shown again goes on from where it was last seen.
    m_dwLastStep = Platform().GetTickCount();
    m_bStepsSkipped = false;
    m_tickTimer.nPeriod = 0;
    SetTickTimer(Pace::Running, kAnimationPeriod);
}

int CClockWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (int r = CWnd::OnCreate(lpCreateStruct); r != 0)
        return r;
    m_settings.Load();
    m_nDpi = GetDpiAt(GetWindowCentre());
    MakeDpiFont();
    m_pFace = std::make_unique<CClockFace>(m_settings, m_nDpi);
    m_nTimer = SetTimer(kAnimationTimer, kAnimationPeriod, nullptr);
    m_dwLastStep = Platform().GetTickCount();
    m_tickTimer = TickTimer{Pace::Running, m_dwLastStep, kAnimationPeriod, m_tickTimer.nSets + 1};
    m_watch.Start(m_hWnd);
    CentreTarget();
    return 0;
}

void CClockWnd::OnDestroy()
{
    m_pFace.reset();
    CWnd::OnDestroy();
}

void CClockWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The step is taken here and only the pixels it changes are painted,
    // straight away through the window's own context: going through
    // InvalidateRect and WM_PAINT would cost six more calls to the Wine
    // server every frame. A hidden window gets no paints, so no steps.
    if (nIDEvent == kAnimationTimer && m_pFace && !CanBeSeen()) {
        Pause();
    } else if (nIDEvent == kAnimationTimer && m_pFace) {
        if (m_tickTimer.pace == Pace::Paused)
            Resume();
        const DWORD now = Platform().GetTickCount();
        m_bFrameDeferred = m_budget.Defers(now);
        if (m_bFrameDeferred) {
            // Taken unseen before the next drawn frame, toward the latest target.
            m_bStepsSkipped = true;
            m_ptRestTarget = m_pFace->GetTarget();
            m_pRestFace = m_pFace.get();
            CWnd::OnTimer(nIDEvent);
            return;
        }
        m_budget.Begin();
        if (m_bStepsSkipped) {
            // The frames of the beat since the last step, this one included.
            const DWORD frames = (now - m_dwLastStep + kAnimationPeriod / 2) / kAnimationPeriod;
            // Taken toward the target they would have had (the one that woke
            // the clock is this step's), and only on the face that rested.
            if (frames > 1 && m_pFace.get() == m_pRestFace)
                m_pFace->CatchUp(frames - 1, m_ptRestTarget);
            m_bStepsSkipped = false;
        }
        m_dwLastStep = now;
        // The clock may have moved onto a monitor of another DPI.
        UpdateDpi();
        CDC* pDC = m_canvas.GetDC(nullptr);
        if (!m_pFace->IsStepPending() && pDC->GetSafeHdc()) {
            m_canvas.UseFont(SettingsFont());
            m_pFace->Step(pDC);
        }
        RECT changed{};
        m_pFace->TakeChangedRect(&changed);
        ::UnionRect(&changed, &changed, &m_rcStale);
        m_rcStale = RECT{};
        RECT client{};
        GetClientRect(&client);
        if (::IntersectRect(&m_rcUpdate, &changed, &client)) {
            CClientDC dc(this);
            PaintClock(dc, &m_rcUpdate);
        } else {
            m_pFace->DropStep();  // nothing on screen changes
        }
        m_budget.End(Platform().GetTickCount());
        PlanNextTick();
    } else if (nIDEvent == kAnimationTimer && !m_pFace) {
        InvalidateRect(&m_rcUpdate, TRUE);
    }
    CWnd::OnTimer(nIDEvent);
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
    if (m_pFace)
        m_pFace->SetTarget(point);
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
