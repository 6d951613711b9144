#include "controls/LinkLabel.h"

#include <oleacc.h>

#include "base/Platform.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#include "res/resource.h"

CLinkLabel::CLinkLabel() : m_crText(::GetSysColor(COLOR_BTNTEXT))
{
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_logFont, &m_logFont);
    m_font.CreateFontIndirect(&m_logFont);
    m_hLinkCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_LINK_CURSOR));
}

CLinkLabel::~CLinkLabel() { m_font.DeleteObject(); }

void CLinkLabel::SetTarget(const char* lpszTarget) { m_strTarget = lpszTarget ? lpszTarget : ""; }

void CLinkLabel::PreSubclassWindow()
{
    // Some static controls select their own font after asking for the
    // control colour: give them the label's font as their own.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    CStatic::PreSubclassWindow();
}

void CLinkLabel::SetUnderline(BOOL bUnderline)
{
    // Only the underline changes; face and size stay as the constructor read them from the default
    // GUI font.
    m_logFont.lfUnderline = bUnderline ? 1 : 0;
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    if (IsWindow())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
    // WM_SETFONT leaves the font with its sender, so the old one is deleted only now that the
    // window has the new handle. Detach then moves that handle out of the local, and the member
    // takes it over.
    m_font.DeleteObject();
    m_font.AttachOwned(font.Detach());
    if (IsWindow())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLinkLabel::SetTextColour(COLORREF crText)
{
    m_crText = crText;
    if (IsWindow())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLinkLabel::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CTLCOLORSTATIC) {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        *pResult = reinterpret_cast<LRESULT>(CtlColor(&dc, CTLCOLOR_STATIC));
        // The DC belongs to the control's painting, so the wrapper lets go of it before leaving
        // scope.
        dc.Detach();
        return TRUE;
    }
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT nCtlColor)
{
    // The parent's own answer, as if nothing were reflected.
    HWND hParent = ::GetParent(m_hWnd);
    HBRUSH hBrush = reinterpret_cast<HBRUSH>(::DefWindowProcA(
        hParent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDC->m_hDC), reinterpret_cast<LPARAM>(m_hWnd)));
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SelectObject(&m_font);
        // A high-contrast scheme has its own colour for links.
        pDC->SetTextColor(Platform().HighContrast() ? ::GetSysColor(COLOR_HOTLIGHT) : m_crText);
        pDC->SetBkMode(TRANSPARENT);
    }
    // This brush came from the default handling and is not owned here, so nothing deletes it.
    return hBrush;
}

void CLinkLabel::OnLButtonDown(UINT nFlags, CPoint point) { Default(); }

void CLinkLabel::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    if (::PtInRect(&rc, point))
        Open();
    Default();
}

void CLinkLabel::Open()
{
    if (!m_strTarget.empty())
        Platform().ShellExecuteA(nullptr, "open", m_strTarget.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool CLinkLabel::GetAccName(int nChild, std::wstring* pName)
{
    // Child 0 is the control itself; a link has no parts, so any other number is declined.
    if (nChild != 0)
        return false;
    *pName = GetWindowTextWide();
    return true;
}

bool CLinkLabel::GetAccRole(int nChild, long* pRole)
{
    if (nChild != 0)
        return false;
    *pRole = ROLE_SYSTEM_LINK;
    return true;
}

long CLinkLabel::GetAccState(int nChild, long lSystemState)
{
    return nChild == 0 ? lSystemState | STATE_SYSTEM_LINKED : lSystemState;
}

bool CLinkLabel::GetAccDefaultAction(int nChild, std::wstring* pAction)
{
    if (nChild != 0)
        return false;
    *pAction = L"open";
    return true;
}

bool CLinkLabel::DoAccDefaultAction(int nChild)
{
    if (nChild != 0)
        return false;
    Open();
    return true;
}

BOOL CLinkLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hLinkCursor) {
        ::SetCursor(m_hLinkCursor);
        // TRUE ends the cursor handling, so the default cursor does not replace the one just set.
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}
