#include "framework/DC.h"

#include "framework/Wnd.h"

CDC::~CDC() { DeleteDC(); }

// Borrows the handle: whatever was held before is let go first, and the new one is never deleted
// here.
BOOL CDC::Attach(HDC hDC)
{
    DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    m_bOwned = false;
    return hDC != nullptr;
}

// Gives up the handle without deleting it; if it was owned, the caller must now delete it.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return h;
}

// A null pDC gives a memory context compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    DeleteDC();
    HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    m_hDC = m_hAttribDC = h;
    m_bOwned = h != nullptr;
    if (h)
        CGdiObject::NoteCreated();
    return h != nullptr;
}

// Clears the handles even for a borrowed context, so calling it again does nothing and returns
// TRUE.
BOOL CDC::DeleteDC()
{
    BOOL ok = TRUE;
    if (m_hDC && m_bOwned)
        ok = ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return ok;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ old = nullptr;
    // When both handles are the same, the object is selected once only: a second selection would
    // return the new object as the old one, and the caller would lose what it must restore.
    if (m_hDC != m_hAttribDC && m_hDC)
        old = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC)
        old = ::SelectObject(m_hAttribDC, hObject);
    return old;
}

COLORREF CDC::SetTextColor(COLORREF cr)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetTextColor(m_hDC, cr);
    return ::SetTextColor(m_hAttribDC, cr);
}

COLORREF CDC::SetBkColor(COLORREF cr)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetBkColor(m_hDC, cr);
    return ::SetBkColor(m_hAttribDC, cr);
}

int CDC::SetBkMode(int nMode)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetBkMode(m_hDC, nMode);
    return ::SetBkMode(m_hAttribDC, nMode);
}

int CDC::SetMapMode(int nMode)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetMapMode(m_hDC, nMode);
    return ::SetMapMode(m_hAttribDC, nMode);
}

CSize CDC::GetWindowExt() const
{
    // Zeroed first, so a failed call gives an empty size.
    SIZE s{};
    ::GetWindowExtEx(m_hAttribDC, &s);
    return s;
}

CSize CDC::SetWindowExt(CSize size)
{
    SIZE s{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowExtEx(m_hDC, size.cx, size.cy, nullptr);
    ::SetWindowExtEx(m_hAttribDC, size.cx, size.cy, &s);
    return s;
}

CSize CDC::GetViewportExt() const
{
    SIZE s{};
    ::GetViewportExtEx(m_hAttribDC, &s);
    return s;
}

CSize CDC::SetViewportExt(CSize size)
{
    SIZE s{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportExtEx(m_hDC, size.cx, size.cy, nullptr);
    ::SetViewportExtEx(m_hAttribDC, size.cx, size.cy, &s);
    return s;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT p{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowOrgEx(m_hDC, x, y, nullptr);
    ::SetWindowOrgEx(m_hAttribDC, x, y, &p);
    return p;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT p{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportOrgEx(m_hDC, x, y, nullptr);
    ::SetViewportOrgEx(m_hAttribDC, x, y, &p);
    return p;
}

int CDC::DrawText(const char* text, int nCount, LPRECT rc, UINT nFormat)
{
    return ::DrawTextA(m_hDC, text, nCount, rc, nFormat);
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    return ::TextOutA(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

int CDC::DrawText(const std::wstring& text, LPRECT rc, UINT nFormat)
{
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), rc, nFormat);
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    SIZE s{};
    ::GetTextExtentPoint32A(m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &s);
    return s;
}

// Changes the background colour only for the fill and then restores it.
void CDC::FillSolidRect(LPCRECT rc, COLORREF cr)
{
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    COLORREF old = ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    // Right and bottom are exclusive: x = 2 and cx = 3 cover columns 2 to 4.
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, cr);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

void CDC::Draw3dRect(LPCRECT rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    int cx = rc->right - rc->left;
    int cy = rc->bottom - rc->top;
    // The light strips stop one pixel short and the dark ones run full length, so the top-right
    // and bottom-left corners get crBottomRight. For a 10 by 10 box the strips are 9 and 10 long.
    FillSolidRect(rc->left, rc->top, cx - 1, 1, crTopLeft);
    FillSolidRect(rc->left, rc->top, 1, cy - 1, crTopLeft);
    FillSolidRect(rc->right - 1, rc->top, 1, cy, crBottomRight);
    FillSolidRect(rc->left, rc->bottom - 1, cx, 1, crBottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT p{};
    ::MoveToEx(m_hDC, x, y, &p);
    return p;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // The handle ended with EndPaint; detaching leaves the base destructor nothing to act on.
    Detach();
}

// A null pWnd gives the context of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach hands over the handle and clears it, and the release uses the same window it was obtained
// for.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
