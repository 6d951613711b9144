#include "controls/ColourPopupWnd.h"

#include <windows.h>
#include <windowsx.h>

#include <utility>

#include "controls/ColourPickerXP.h"
#include "controls/ColourTable.h"
#include "controls/CustomColours.h"
#include "framework/AccessibleObject.h"
#include "framework/ColorDialog.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#include "framework/WindowsVersion.h"

namespace {

// A failed query and a setting that is off both come back as FALSE.
BOOL SystemFlag(UINT action)
{
    BOOL value = FALSE;
    return ::SystemParametersInfoA(action, 0, &value, 0) && value;
}

// The top-level window above a child (the dialog that holds the picker).
HWND ParentOwner(HWND hWnd)
{
    HWND h = hWnd;
    HWND up;
    // Stops at the first window without WS_CHILD, because for a top-level popup GetParent would go
    // on to its owner.
    while ((::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) && (up = ::GetParent(h)) != nullptr)
        h = up;
    return h;
}

bool IsMirrored(HWND hWnd) { return hWnd && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL); }
}  // namespace

BOOL CColourPopupWnd::Open(CPoint pt, COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText,
                           const char* szCustomText, const char* szRegSection, COLORREF crDefault)
{
    // Nothing here deletes the object; PostNcDestroy does. The pointer must not be used after
    // Create, since a failed creation has already freed it.
    auto* popup = new CColourPopupWnd(crColour, pParentWnd, szDefaultText, szCustomText, szRegSection, crDefault);
    return popup->Create(pt);  // owns itself from here, deleted with its window
}

CColourPopupWnd::CColourPopupWnd(COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText,
                                 const char* szCustomText, const char* szRegSection, COLORREF crDefault)
    : m_strDefaultBoxText(szDefaultText ? szDefaultText : ""),
      m_strCustomBoxText(szCustomText ? szCustomText : ""),
      m_layout(g_nColourCount, ::GetSystemMetrics(SM_CXEDGE), !m_strDefaultBoxText.empty(),
               !m_strCustomBoxText.empty()),
      m_bXPOrLater(IsXPOrLater()),
      m_painter(m_layout.Count(), FlatMenusEnabled(), m_bXPOrLater),
      m_crInitial(crColour),
      m_crCurrent(crColour),
      m_crDefault(crDefault),
      m_pPicker(pParentWnd),
      m_hPicker(pParentWnd ? pParentWnd->m_hWnd : nullptr),
      m_strRegSection(szRegSection ? szRegSection : "")
{
}

CColourPopupWnd::~CColourPopupWnd()
{
    if (m_pbDeleted)
        *m_pbDeleted = true;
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
    m_toolTips.Create(m_hWnd, m_layout);
    m_nMarkedBox = m_layout.FindBoxForColour(m_crInitial);
    ::SetCapture(m_hWnd);
    return TRUE;
}

void CColourPopupWnd::LayoutWindow()
{
    CSize text(0, 0);
    if (m_layout.HasDefaultBox() || m_layout.HasCustomBox()) {
        CClientDC dc(this);
        text = m_painter.MeasureTexts(dc, m_strDefaultBoxText, m_strCustomBoxText);
    }
    m_layout.Arrange(text);

    CRect rc;
    GetWindowRect(&rc);
    CRect picker;
    if (m_hPicker)
        ::GetWindowRect(m_hPicker, &picker);
    HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    const bool work = monitor && ::GetMonitorInfoA(monitor, &mi);
    m_rcWindow = m_layout.Place(CPoint(rc.left, rc.top), picker, IsMirrored(m_hPicker), work ? &mi.rcWork : nullptr);
    MoveWindow(&m_rcWindow, TRUE);
}

BOOL CColourPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    m_toolTips.Relay(pMsg);
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    return CWnd::PreTranslateMessage(pMsg);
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
    } else if (nIndex >= 0 && nIndex < m_layout.Count()) {
        m_crCurrent = g_colourTable[nIndex].crColour;
        reported = m_crCurrent;
    } else {
        m_crCurrent = m_crInitial;
        reported = m_crInitial;
    }
    if (nIndex != NO_BOX)
        CAccessibleObject::Notify(EVENT_OBJECT_FOCUS, m_hWnd, m_access.ChildOfBox(nIndex));
    if (m_hPicker && ::IsWindow(m_hPicker))
        ::SendMessageA(m_hPicker, CPN_SELCHANGE, reported, 0);
}

int CColourPopupWnd::GetAccChildCount() { return m_access.ChildCount(); }

bool CColourPopupWnd::GetAccName(int nChild, std::wstring* pName) { return m_access.Name(nChild, pName); }

bool CColourPopupWnd::GetAccRole(int nChild, long* pRole)
{
    *pRole = m_access.Role(nChild);
    return true;
}

long CColourPopupWnd::GetAccState(int nChild, long lSystemState)
{
    return m_access.State(nChild, lSystemState, m_nHotBox, m_nMarkedBox);
}

bool CColourPopupWnd::GetAccLocation(int nChild, RECT* pScreen)
{
    if (!m_access.Location(nChild, pScreen))
        return false;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(pScreen), 2);
    return true;
}

int CColourPopupWnd::GetAccFocus() { return m_access.Focus(m_nHotBox); }

int CColourPopupWnd::GetAccSelection() { return m_access.Selection(m_nMarkedBox); }

void CColourPopupWnd::DrawBox(int nIndex, CDC* pDC)
{
    CRect rc;
    if (!m_layout.GetBoxRect(nIndex, &rc) || rc.IsRectEmpty())
        return;
    const std::string& text = nIndex == CUSTOM_BOX ? m_strCustomBoxText : m_strDefaultBoxText;
    m_painter.DrawBox(pDC, nIndex, rc, nIndex == m_nHotBox, nIndex == m_nMarkedBox, text);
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
            // A change made by this window itself is skipped, since repainting for it would
            // realize the palette again.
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
    if (m_layout.HasDefaultBox())
        DrawBox(DEFAULT_BOX, &dc);
    for (int i = 0; i < m_layout.Count(); ++i)
        DrawBox(i, &dc);
    if (m_layout.HasCustomBox())
        DrawBox(CUSTOM_BOX, &dc);
    CRect rc;
    GetClientRect(&rc);
    m_painter.DrawFrameEdge(&dc, rc, EDGE_RAISED, BF_RECT);
}

void CColourPopupWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    int index = m_layout.HitTest(point);
    if (index != m_nHotBox)
        SetHotBox(index);
    Default();
}

void CColourPopupWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Comes first because EndSelection can delete this object, after which no member may be used.
    Default();
    // m_rcWindow is in screen coordinates, so the message's screen position is used instead of
    // point. The GET_ macros keep the sign, which matters on a monitor left of or above the main
    // one.
    DWORD pos = ::GetMessagePos();
    POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    EndSelection(::PtInRect(&m_rcWindow, pt) ? CPN_SELENDOK : CPN_SELENDCANCEL);
}

void CColourPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
        case VK_RIGHT:
        case VK_LEFT:
        case VK_DOWN:
        case VK_UP: SetHotBox(m_layout.Step(m_nHotBox, nChar)); break;
        case VK_RETURN:
        case VK_SPACE: EndSelection(CPN_SELENDOK); return;  // this is gone now
        case VK_ESCAPE:
            m_crCurrent = m_crInitial;
            EndSelection(CPN_SELENDCANCEL);
            return;
        default: break;
    }
    Default();
}

void CColourPopupWnd::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    ::ReleaseCapture();
}

void CColourPopupWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    // Switching to another application closes the palette as a cancel. The default handling runs
    // first, because the object may not survive EndSelection.
    Default();
    if (!bActive)
        EndSelection(CPN_SELENDCANCEL);
}

// Matches the new in Open and runs after the window's last message, so nothing may use the object
// afterwards.
void CColourPopupWnd::PostNcDestroy() { delete this; }
