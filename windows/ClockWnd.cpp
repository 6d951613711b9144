#include "windows/ClockWnd.h"

#include <commctrl.h>

#include "clock/ClockFace.h"
#include "clock/OffscreenDC.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "res/resource.h"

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
    if (m_pFace)
        m_pFace->m_ptTarget = GetWindowCentre();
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
    CentreTarget();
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
    lf.lfHeight = ScaleToDpi(lf.lfHeight, m_nDpi);
    lf.lfWidth = ScaleToDpi(lf.lfWidth, m_nDpi);
    m_fontDpi.CreateFontIndirect(&lf);
}

void CClockWnd::UpdateDpi()
{
    if (!m_pFace)
        return;
    UINT nDpi = GetDpiAt(m_pFace->m_ptTarget);
    if (nDpi == m_nDpi)
        return;
    m_nDpi = nDpi;
    MakeDpiFont();
    m_pFace->SetDpi(nDpi);
}

LRESULT CClockWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_DPICHANGED reaches a top-level window, WM_DPICHANGED_AFTERPARENT a child.
    constexpr UINT kDpiChanged = 0x02E0;
    constexpr UINT kDpiChangedAfterParent = 0x02E3;
    LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    if (message == kDpiChanged || message == kDpiChangedAfterParent)
        UpdateDpi();
    return r;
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
    if (nIDEvent == kAnimationTimer && m_pFace && IsWindowVisible()) {
        // The clock may have moved onto a monitor of another DPI.
        UpdateDpi();
        CDC* pDC = m_canvas.GetDC(nullptr);
        if (!m_pFace->m_bStepPending && pDC->GetSafeHdc()) {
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
            m_pFace->m_bStepPending = false;  // nothing on screen changes
        }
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
#include "framework/Dpi.h"
    // The kept canvas holds the font from paint to paint.
    if (canvas.m_bBorrowed)
        m_canvas.UseFont(SettingsFont());
    CScopedSelect font(canvas, canvas.m_bBorrowed ? nullptr : SettingsFont());
    canvas.SetTextColor(m_settings.m_crFace);
    DrawClock(&canvas);
}

void CClockWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTrackingLeave) {
        m_bTrackingLeave = true;
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 0;
        ::_TrackMouseEvent(&tme);
    }
    if (m_pFace)
        m_pFace->m_ptTarget = point;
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
