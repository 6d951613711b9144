#include "controls/ColourPopupWnd.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/Platform.h"
#include "controls/ColourPickerXP.h"
#include "controls/CustomColours.h"
#include "framework/AccessibleObject.h"
#include "framework/ColorDialog.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "framework/WindowsVersion.h"

namespace {

BOOL SystemFlag(UINT action)
{
    BOOL value = FALSE;
    return ::SystemParametersInfoA(action, 0, &value, 0) && value;
}

BYTE Blend(BYTE menu, BYTE highlight) { return static_cast<BYTE>((207 * menu + 48 * highlight) / 256); }

// The top-level window above a child (the dialog that holds the picker).
HWND ParentOwner(HWND hWnd)
{
    HWND h = hWnd;
    HWND up;
    while ((::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) && (up = ::GetParent(h)) != nullptr)
        h = up;
    return h;
}

bool IsMirrored(HWND hWnd) { return hWnd && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL); }
}  // namespace

BOOL CColourPopupWnd::Open(CPoint pt, COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText,
                           const char* szCustomText, const char* szRegSection, COLORREF crDefault)
{
    auto* popup = new CColourPopupWnd(crColour, pParentWnd, szDefaultText, szCustomText, szRegSection, crDefault);
    return popup->Create(pt);  // owns itself from here, deleted with its window
}

CColourPopupWnd::CColourPopupWnd(COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText,
                                 const char* szCustomText, const char* szRegSection, COLORREF crDefault)
    : m_nCount(std::min(g_nColourCount, MAX_COLOURS)),
      m_nMargin(::GetSystemMetrics(SM_CXEDGE)),
      m_strDefaultBoxText(szDefaultText ? szDefaultText : ""),
      m_strCustomBoxText(szCustomText ? szCustomText : ""),
      m_crInitial(crColour),
      m_crCurrent(crColour),
      m_crDefault(crDefault),
      m_pPicker(pParentWnd),
      m_hPicker(pParentWnd ? pParentWnd->m_hWnd : nullptr),
      m_bXPOrLater(IsXPOrLater()),
      m_strRegSection(szRegSection ? szRegSection : "")
{
    m_nRows = m_nCount / m_nColumns + (m_nCount % m_nColumns ? 1 : 0);
    if (m_nBoxSize - 2 * m_nMargin - 2 < 5)
        m_nBoxSize = 2 * m_nMargin + 7;
    m_bFlatMenus = FlatMenusEnabled();
    m_crMenu = ::GetSysColor(COLOR_MENU);
    m_crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_crHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_crMenuText = ::GetSysColor(COLOR_MENUTEXT);
    m_crMenuHighlight = ::GetSysColor(m_bXPOrLater ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
    m_crMarkedFill =
        RGB(Blend(GetRValue(m_crMenu), GetRValue(m_crHighlight)), Blend(GetGValue(m_crMenu), GetGValue(m_crHighlight)),
            Blend(GetBValue(m_crMenu), GetBValue(m_crHighlight)));

    // The size the structure had before Vista, accepted by every version.
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        m_font.CreateFontIndirect(&ncm.lfMessageFont);

    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(m_nCount));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        palette->palPalEntry[i].peRed = GetRValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peGreen = GetGValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peBlue = GetBValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peFlags = 0;
    }
    m_palette.CreatePalette(palette);
}

CColourPopupWnd::~CColourPopupWnd()
{
    if (m_pbDeleted)
        *m_pbDeleted = true;
    if (m_toolTip && ::IsWindow(m_toolTip))
        ::DestroyWindow(m_toolTip);
}

BOOL CColourPopupWnd::Create(CPoint pt)
{
    UINT style = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
    if (m_bXPOrLater && SystemFlag(SPI_GETDROPSHADOW))
        style |= CS_DROPSHADOW;
    const char* className =
        AfxRegisterWndClass(style, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1)), nullptr);

    HWND hOwner = m_hPicker ? ParentOwner(m_hPicker) : nullptr;
    if (hOwner)
        ::SendMessageA(hOwner, WM_SETREDRAW, FALSE, 0);
    // Beside a mirrored picker the palette is mirrored too, read from the right.
    BOOL created = CreateEx(IsMirrored(m_hPicker) ? WS_EX_LAYOUTRTL : 0, className, "", WS_POPUP | WS_VISIBLE, pt.x,
                            pt.y, 100, 100, m_hPicker, nullptr);
    if (hOwner) {
        ::SendMessageA(hOwner, WM_NCACTIVATE, TRUE, 0);
        ::SendMessageA(hOwner, WM_SETREDRAW, TRUE, 0);
    }
    if (!created)
        return FALSE;  // PostNcDestroy has deleted the object

    LayoutWindow();
    CreateToolTips();
    m_nMarkedBox = FindBoxForColour(m_crInitial);
    ::SetCapture(m_hWnd);
    return TRUE;
}

void CColourPopupWnd::LayoutWindow()
{
    const int m = m_nMargin;
    const int B = m_nBoxSize;
    CSize text(0, 0);
    if (!m_strDefaultBoxText.empty() || !m_strCustomBoxText.empty()) {
        CClientDC dc(this);
        CScopedSelect font(dc, m_font);
        for (const std::string* s : {&m_strDefaultBoxText, &m_strCustomBoxText}) {
            if (s->empty())
                continue;
            SIZE size{};
            ::GetTextExtentPoint32A(dc.m_hDC, s->c_str(), static_cast<int>(s->size()), &size);
            text.cx = std::max(text.cx, size.cx);
            text.cy = std::max(text.cy, size.cy);
        }
        text.cx += 2 * m;
        text.cy += 4 * m + 2;
    }

    m_nColumns = 8;
    m_nRows = m_nCount / m_nColumns + (m_nCount % m_nColumns ? 1 : 0);

    CRect rc;
    GetWindowRect(&rc);
    m_rcWindow = CRect(rc.left, rc.top, rc.left + m_nColumns * B + 2 * m, rc.top + m_nRows * B + 2 * m);

    if (!m_strDefaultBoxText.empty()) {
        if (text.cx > m_rcWindow.Width())
            m_rcWindow.right = m_rcWindow.left + text.cx;
        int textW = m_rcWindow.Width() - 2 * m;
        m_rcDefaultBox = CRect(m, m, m + textW, text.cy + 2 * m);
        m_rcWindow.bottom += m_rcDefaultBox.Height() + 2 * m;
    } else {
        m_rcDefaultBox = CRect();
    }

    if (!m_strCustomBoxText.empty()) {
        if (text.cx > m_rcWindow.Width())
            m_rcWindow.right = m_rcWindow.left + text.cx;
        int textW = m_rcWindow.Width() - 2 * m;
        int H = m_rcWindow.Height();
        m_rcCustomBox = CRect(m, H, m + textW, H + m + text.cy);
        m_rcWindow.bottom += m_rcCustomBox.Height() + m;
    } else {
        m_rcCustomBox = CRect();
    }

    int gridTop = m_strDefaultBoxText.empty() ? m : m_rcDefaultBox.bottom + m;
    m_rcGrid = CRect(m, gridTop, m + m_nColumns * B, gridTop + m_nRows * B);

    // Under a mirrored picker, from its right edge leftwards.
    if (IsMirrored(m_hPicker)) {
        CRect picker;
        ::GetWindowRect(m_hPicker, &picker);
        ::OffsetRect(&m_rcWindow, picker.right - m_rcWindow.right, 0);
    }

    HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (monitor && ::GetMonitorInfoA(monitor, &mi)) {
        const RECT& work = mi.rcWork;
        if (m_rcWindow.right > work.right)
            ::OffsetRect(&m_rcWindow, -m_rcWindow.Width(), 0);
        if (m_rcWindow.left < work.left)
            ::OffsetRect(&m_rcWindow, work.left - m_rcWindow.left, 0);
        if (m_rcWindow.bottom > work.bottom) {
            CRect picker;
            if (m_hPicker)
                ::GetWindowRect(m_hPicker, &picker);
            ::OffsetRect(&m_rcWindow, 0, -(m_rcWindow.Height() + picker.Height()));
        }
    }
    MoveWindow(&m_rcWindow, TRUE);
}

void CColourPopupWnd::CreateToolTips()
{
    m_toolTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!m_toolTip)
        return;
    for (int i = 0; i < m_nCount; ++i) {
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = m_hWnd;
        ti.uId = 1;
        GetBoxRect(i, &ti.rect);
        ti.lpszText = const_cast<char*>(g_colourTable[i].szName);
        ::SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

BOOL CColourPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip && ::IsWindow(m_toolTip))
        ::SendMessageA(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    return CWnd::PreTranslateMessage(pMsg);
}

int CColourPopupWnd::FindBoxForColour(COLORREF crColour) const
{
    if (crColour == CLR_DEFAULT && !m_strDefaultBoxText.empty())
        return DEFAULT_BOX;
    for (int i = 0; i < m_nCount; ++i)
        if (g_colourTable[i].crColour == crColour)
            return i;
    if (!m_strCustomBoxText.empty())
        return CUSTOM_BOX;
    return NO_BOX;
}

BOOL CColourPopupWnd::GetBoxRect(int nIndex, RECT* pRect) const
{
    if (nIndex == DEFAULT_BOX) {
        *pRect = m_rcDefaultBox;
        return TRUE;
    }
    if (nIndex == CUSTOM_BOX) {
        *pRect = m_rcCustomBox;
        return TRUE;
    }
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    int row = nIndex / m_nColumns;
    int column = nIndex % m_nColumns;
    int left = column * m_nBoxSize + m_nMargin;
    int top = m_rcGrid.top + row * m_nBoxSize;
    *pRect = CRect(left, top, left + m_nBoxSize, top + m_nBoxSize);
    return TRUE;
}

int CColourPopupWnd::BoxFromRowColumn(int nRow, int nColumn) const
{
    if ((nRow == CUSTOM_BOX || nColumn == CUSTOM_BOX) && !m_strCustomBoxText.empty())
        return CUSTOM_BOX;
    if ((nRow == DEFAULT_BOX || nColumn == DEFAULT_BOX) && !m_strDefaultBoxText.empty())
        return DEFAULT_BOX;
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        return NO_BOX;
    int index = nRow * m_nColumns + nColumn;
    return index < m_nCount ? index : NO_BOX;
}

int CColourPopupWnd::RowOf(int nIndex) const
{
    if (nIndex >= 0 && nIndex < m_nCount)
        return nIndex / m_nColumns;
    if ((nIndex == CUSTOM_BOX && !m_strCustomBoxText.empty()) ||
        (nIndex == DEFAULT_BOX && !m_strDefaultBoxText.empty()))
        return nIndex;
    return NO_BOX;
}

int CColourPopupWnd::ColumnOf(int nIndex) const
{
    if (nIndex >= 0 && nIndex < m_nCount)
        return nIndex % m_nColumns;
    if ((nIndex == CUSTOM_BOX && !m_strCustomBoxText.empty()) ||
        (nIndex == DEFAULT_BOX && !m_strDefaultBoxText.empty()))
        return nIndex;
    return NO_BOX;
}

int CColourPopupWnd::HitTest(CPoint point) const
{
    if (!m_strCustomBoxText.empty() && ::PtInRect(&m_rcCustomBox, point))
        return CUSTOM_BOX;
    if (!m_strDefaultBoxText.empty() && ::PtInRect(&m_rcDefaultBox, point))
        return DEFAULT_BOX;
    if (!::PtInRect(&m_rcGrid, point))
        return NO_BOX;
    int column = (point.x - m_nMargin) / m_nBoxSize;
    int row = (point.y - m_rcGrid.top) / m_nBoxSize;
    int index = BoxFromRowColumn(row, column);
    return index >= 0 ? index : NO_BOX;
}

void CColourPopupWnd::SetHotBox(int nIndex)
{
    {
        CClientDC dc(this);
        if (m_nHotBox != NO_BOX) {
            int old = m_nHotBox;
            m_nHotBox = NO_BOX;
            DrawBox(old, &dc);
        }
        m_nHotBox = nIndex;
        DrawBox(nIndex, &dc);
    }

    COLORREF reported;
    if (nIndex == CUSTOM_BOX) {
        reported = m_crInitial;
    } else if (nIndex == DEFAULT_BOX) {
        m_crCurrent = CLR_DEFAULT;
        reported = CLR_DEFAULT;
    } else if (nIndex >= 0 && nIndex < m_nCount) {
        m_crCurrent = g_colourTable[nIndex].crColour;
        reported = m_crCurrent;
    } else {
        m_crCurrent = m_crInitial;
        reported = m_crInitial;
    }
    if (nIndex != NO_BOX)
        CAccessibleObject::Notify(EVENT_OBJECT_FOCUS, m_hWnd, ChildOfBox(nIndex));
    if (m_hPicker && ::IsWindow(m_hPicker))
        ::SendMessageA(m_hPicker, CPN_SELCHANGE, reported, 0);
}

int CColourPopupWnd::GetAccChildCount()
{
    return m_nCount + (m_strDefaultBoxText.empty() ? 0 : 1) + (m_strCustomBoxText.empty() ? 0 : 1);
}

int CColourPopupWnd::BoxOfChild(int nChild) const
{
    int n = nChild - 1;
    if (!m_strDefaultBoxText.empty()) {
        if (n == 0)
            return DEFAULT_BOX;
        --n;
    }
    if (n >= 0 && n < m_nCount)
        return n;
    return n == m_nCount && !m_strCustomBoxText.empty() ? CUSTOM_BOX : NO_BOX;
}

int CColourPopupWnd::ChildOfBox(int nIndex) const
{
    const int first = m_strDefaultBoxText.empty() ? 1 : 2;
    if (nIndex == DEFAULT_BOX)
        return m_strDefaultBoxText.empty() ? 0 : 1;
    if (nIndex == CUSTOM_BOX)
        return m_strCustomBoxText.empty() ? 0 : first + m_nCount;
    return nIndex >= 0 && nIndex < m_nCount ? first + nIndex : 0;
}

bool CColourPopupWnd::GetAccName(int nChild, std::wstring* pName)
{
    const int box = nChild == 0 ? NO_BOX : BoxOfChild(nChild);
    if (nChild == 0)
        *pName = L"Colors";
    else if (box == DEFAULT_BOX)
        *pName = WideFromAnsi(m_strDefaultBoxText);
    else if (box == CUSTOM_BOX)
        *pName = WideFromAnsi(m_strCustomBoxText);
    else if (box >= 0)
        *pName = WideFromAnsi(g_colourTable[box].szName);
    else
        return false;
    return true;
}

bool CColourPopupWnd::GetAccRole(int nChild, long* pRole)
{
    *pRole = nChild == 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return true;
}

long CColourPopupWnd::GetAccState(int nChild, long lSystemState)
{
    if (nChild == 0)
        return lSystemState;
    const int box = BoxOfChild(nChild);
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (box == m_nMarkedBox)
        state |= STATE_SYSTEM_SELECTED;
    if (box == m_nHotBox)
        state |= STATE_SYSTEM_FOCUSED;
    return state;
}

bool CColourPopupWnd::GetAccLocation(int nChild, RECT* pScreen)
{
    if (nChild == 0 || !GetBoxRect(BoxOfChild(nChild), pScreen))
        return false;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(pScreen), 2);
    return true;
}

int CColourPopupWnd::GetAccFocus() { return m_nHotBox == NO_BOX ? 0 : ChildOfBox(m_nHotBox); }

int CColourPopupWnd::GetAccSelection() { return m_nMarkedBox == NO_BOX ? -1 : ChildOfBox(m_nMarkedBox); }

void CColourPopupWnd::DrawBox(int nIndex, CDC* pDC)
{
    CRect rc;
    if (!GetBoxRect(nIndex, &rc) || rc.IsRectEmpty())
        return;
    const bool textBox = nIndex == CUSTOM_BOX || nIndex == DEFAULT_BOX;
    const int ix = textBox ? 3 : 2, iy = ix;
    const int px = textBox ? 2 : 0, py = px;

    const bool hot = nIndex == m_nHotBox;
    const bool marked = !hot && nIndex == m_nMarkedBox;
    COLORREF fill = m_crMenu;
    COLORREF text = m_crMenuText;
    COLORREF topLeft = 0, bottomRight = 0;
    if (hot) {
        fill = m_crMenuHighlight;
        text = m_bFlatMenus ? m_crHighlightText : m_crMenuText;
        topLeft = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        bottomRight = ::GetSysColor(COLOR_BTNSHADOW);
    } else if (marked) {
        fill = m_crMarkedFill;
        topLeft = ::GetSysColor(COLOR_BTNSHADOW);
        bottomRight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    }

    const bool palette = !textBox && (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    CScopedPalette paletteSelected(palette ? pDC->m_hDC : nullptr, m_palette);
    if (palette)
        ::RealizePalette(pDC->m_hDC);

    if (hot || marked) {
        if (px > 0 || py > 0) {
            pDC->FillSolidRect(&rc, m_crMenu);
            ::InflateRect(&rc, -px, -py);
        }
        if (m_bFlatMenus) {
            CPen pen(PS_SOLID, 1, m_crHighlight);
            CBrush brush(fill);
            {
                CScopedSelect penSelected(*pDC, pen);
                CScopedSelect brushSelected(*pDC, brush);
                pDC->Rectangle(&rc);
            }
            ::InflateRect(&rc, -(ix - 1), -(iy - 1));
        } else {
            pDC->FillSolidRect(&rc, m_crMenu);
            pDC->Draw3dRect(&rc, topLeft, bottomRight);
            ::InflateRect(&rc, -ix, -iy);
        }
    } else {
        pDC->FillSolidRect(&rc, m_crMenu);
        ::InflateRect(&rc, -(ix + px), -(iy + py));
    }

    if (textBox) {
        {
            CScopedSelect font(*pDC, m_font);
            pDC->SetTextColor(text);
            pDC->SetBkMode(TRANSPARENT);
            pDC->DrawText(nIndex == CUSTOM_BOX ? m_strCustomBoxText : m_strDefaultBoxText, &rc,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }

        CRect edge;
        GetBoxRect(nIndex, &edge);
        ::InflateRect(&edge, -2, 1);
        DrawFrameEdge(pDC, edge, EDGE_ETCHED, nIndex == DEFAULT_BOX ? BF_BOTTOM : BF_TOP);
    } else {
        ::InflateRect(&rc, -1, -1);
        // The swatch keeps its colour; a high-contrast scheme frames it in text colour.
        CPen pen(PS_SOLID, 1, ::GetSysColor(Platform().HighContrast() ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW));
        CBrush brush(0x02000000 | g_colourTable[nIndex].crColour);
        CScopedSelect penSelected(*pDC, pen);
        CScopedSelect brushSelected(*pDC, brush);
        pDC->Rectangle(&rc);
    }
}

void CColourPopupWnd::DrawFrameEdge(CDC* pDC, RECT rc, UINT nEdge, UINT nFlags)
{
    if (!m_bFlatMenus) {
        pDC->DrawEdge(&rc, nEdge, nFlags);
        return;
    }
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
    CScopedSelect penSelected(*pDC, pen);
    const int right = rc.right - 1;
    const int bottom = rc.bottom - 1;
    if (nFlags & BF_TOP) {
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(right + 1, rc.top);
    }
    if (nFlags & BF_BOTTOM) {
        pDC->MoveTo(rc.left, bottom);
        pDC->LineTo(right + 1, bottom);
    }
    if (nFlags & BF_LEFT) {
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.left, bottom + 1);
    }
    if (nFlags & BF_RIGHT) {
        pDC->MoveTo(right, rc.top);
        pDC->LineTo(right, bottom + 1);
    }
}

void CColourPopupWnd::EndSelection(UINT nMessage)
{
    // The colour dialog's loop and the picker's handlers can take the
    // palette down (its owner closing meanwhile): after them only locals are
    // safe until this says the object is still there.
    bool deleted = false;
    bool* outer = std::exchange(m_pbDeleted, &deleted);
    auto gone = [&] {
        if (deleted && outer)
            *outer = true;  // an EndSelection further out runs on this object too
        return deleted;
    };

    ::ReleaseCapture();

    if (nMessage == CPN_SELENDOK && m_nHotBox == CUSTOM_BOX) {
        m_bColourDialogOpen = TRUE;
        // The dialog starts on the colour the picker shows, never on the default marker.
        COLORREF start = m_crInitial == CLR_DEFAULT ? m_crDefault : m_crInitial;
        CColorDialog dlg(start == CLR_DEFAULT ? 0 : start, CC_FULLOPEN | CC_ANYCOLOR, this);
        CCustomColours custom(m_strRegSection);
        custom.Load();
        dlg.m_cc.lpCustColors = custom.Colours();

        INT_PTR result = dlg.DoModal();

        custom.Save();
        if (gone())
            return;

        if (result == IDOK)
            m_crCurrent = dlg.GetColor();
        else
            nMessage = CPN_SELENDCANCEL;
        m_bColourDialogOpen = FALSE;
    }

    if (nMessage == CPN_SELENDCANCEL)
        m_crCurrent = m_crInitial;

    if (m_hPicker && ::IsWindow(m_hPicker))
        ::SendMessageA(m_hPicker, nMessage, m_crCurrent, 0);
    if (gone())
        return;
    m_pbDeleted = outer;

    if (!m_bColourDialogOpen)
        DestroyWindow();  // deletes this
}

LRESULT CColourPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_QUERYNEWPALETTE: Invalidate(FALSE); return Default();
        case WM_PALETTECHANGED: {
            LRESULT r = Default();
            if (reinterpret_cast<HWND>(wParam) != m_hWnd)
                Invalidate(FALSE);
            return r;
        }
        default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CColourPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    if (!m_strDefaultBoxText.empty())
        DrawBox(DEFAULT_BOX, &dc);
    for (int i = 0; i < m_nCount; ++i)
        DrawBox(i, &dc);
    if (!m_strCustomBoxText.empty())
        DrawBox(CUSTOM_BOX, &dc);
    CRect rc;
    GetClientRect(&rc);
    DrawFrameEdge(&dc, rc, EDGE_RAISED, BF_RECT);
}

void CColourPopupWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    int index = HitTest(point);
    if (index != m_nHotBox)
        SetHotBox(index);
    Default();
}

void CColourPopupWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    Default();
    DWORD pos = ::GetMessagePos();
    POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    EndSelection(::PtInRect(&m_rcWindow, pt) ? CPN_SELENDOK : CPN_SELENDCANCEL);
}

void CColourPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool db = !m_strDefaultBoxText.empty();
    const bool cb = !m_strCustomBoxText.empty();
    const int first = 0;
    const int last = m_nCount - 1;
    const int from = m_nHotBox;
    const bool cell = from >= 0 && from < m_nCount;
    const int row = RowOf(from);
    const int column = ColumnOf(from);
    int to;
    switch (nChar) {
        case VK_RIGHT:
            if (from == DEFAULT_BOX)
                to = first;
            else if (!cell)
                to = db ? DEFAULT_BOX : first;
            else if (from + 1 < m_nCount)
                to = from + 1;
            else
                to = cb ? CUSTOM_BOX : db ? DEFAULT_BOX : first;
            break;
        case VK_LEFT:
            if (from == CUSTOM_BOX)
                to = last;
            else if (!cell)
                to = cb ? CUSTOM_BOX : last;
            else if (from > 0)
                to = from - 1;  // column 0 of a later row wraps to column 7 above
            else
                to = db ? DEFAULT_BOX : cb ? CUSTOM_BOX : last;
            break;
        case VK_DOWN:
            if (from == DEFAULT_BOX)
                to = first;
            else if (!cell)
                to = db ? DEFAULT_BOX : first;
            else if (int below = BoxFromRowColumn(row + 1, column); below >= 0)
                to = below;
            else
                to = cb ? CUSTOM_BOX : db ? DEFAULT_BOX : first;
            break;
        case VK_UP:
            if (from == CUSTOM_BOX)
                to = last;
            else if (!cell)
                to = cb ? CUSTOM_BOX : last;
            else if (row > 0)
                to = BoxFromRowColumn(row - 1, column);
            else
                to = db ? DEFAULT_BOX : cb ? CUSTOM_BOX : last;
            break;
        case VK_RETURN:
        case VK_SPACE: EndSelection(CPN_SELENDOK); return;  // this is gone now
        case VK_ESCAPE:
            m_crCurrent = m_crInitial;
            EndSelection(CPN_SELENDCANCEL);
            return;
        default: Default(); return;
    }
    SetHotBox(to);
    Default();
}

void CColourPopupWnd::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    ::ReleaseCapture();
}

void CColourPopupWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    Default();
    if (!bActive)
        EndSelection(CPN_SELENDCANCEL);
}

void CColourPopupWnd::PostNcDestroy() { delete this; }
