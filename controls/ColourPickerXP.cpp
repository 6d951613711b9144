#include "controls/ColourPickerXP.h"

#include <cstdio>

#include "controls/ColourPopupWnd.h"
#include "controls/ColourTable.h"
#include "controls/PickerPainter.h"
#include "framework/AccessibleObject.h"
#include "framework/DC.h"
#include "framework/OffscreenDC.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "framework/WindowsVersion.h"

// Both system settings are sampled once, here; the workspace colour serves as the default until
// SetDefaultColour replaces it.
CColourPickerXP::CColourPickerXP() : m_crDefault(::GetSysColor(COLOR_APPWORKSPACE)), m_bFlatMenus(FlatMenusEnabled()) {}

CColourPickerXP::~CColourPickerXP()
{
    // DrawItem opens these handles while painting, so a picker that was never painted arrives here
    // with none opened.
    m_themeButton.CloseThemeData();
    m_themeEdit.CloseThemeData();
    m_themeComboBox.CloseThemeData();
}

COLORREF CColourPickerXP::GetColour(BOOL bResolveDefault)
{
    // The && binds before the ?:, so the default colour is returned when both conditions hold and
    // the stored value otherwise.
    return bResolveDefault && m_crColour == CLR_DEFAULT ? m_crDefault : m_crColour;
}

COLORREF CColourPickerXP::GetColour() { return m_crColour; }

void CColourPickerXP::SetColour(COLORREF crColour)
{
    // Compared before the store so that the accessibility event goes out for a real change alone.
    // The repaint below happens even for an equal colour: the OnSelEnd handlers clear the popup
    // flag first and count on it to show the button released.
    const bool changed = crColour != m_crColour;
    m_crColour = crColour;
    if (IsWindow()) {
        Invalidate(FALSE);
        if (changed)
            CAccessibleObject::Notify(EVENT_OBJECT_VALUECHANGE, m_hWnd, CHILDID_SELF);
    }
}

COLORREF CColourPickerXP::GetDefaultColour() { return m_crDefault; }

void CColourPickerXP::SetDefaultColour(COLORREF crColour)
{
    m_crDefault = crColour;
    // On its default box the picker shows this colour.
    if (m_crColour == CLR_DEFAULT && IsWindow())
        Invalidate(FALSE);
}

// Needs no repaint: the text is not drawn on the button, but handed to the palette at the next
// opening.
void CColourPickerXP::SetCustomText(const char* lpszText) { m_strCustomBoxText = lpszText ? lpszText : ""; }

void CColourPickerXP::SetDefaultText(const char* lpszText)
{
    m_strDefaultBoxText = lpszText ? lpszText : "";
    // The button shows this text just in the combo look and while it follows the default, so other
    // states need no repaint.
    if (m_bComboStyle && m_crColour == CLR_DEFAULT && IsWindow())
        Invalidate(FALSE);
}

void CColourPickerXP::SetRegistrySection(const char* lpszSection) { m_strRegSection = lpszSection ? lpszSection : ""; }

void CColourPickerXP::SetTrackSelection(BOOL bTrack) { m_bTrackSelection = bTrack; }

BOOL CColourPickerXP::GetTrackSelection() { return m_bTrackSelection; }

void CColourPickerXP::SetComboStyle(BOOL bComboStyle)
{
    // Without a window the flag alone is stored; the height is fitted to the font by a call made
    // once the window exists.
    m_bComboStyle = bComboStyle;
    if (!IsWindow())
        return;
    if (bComboStyle) {
        TEXTMETRICA tm{};
        {
            // The inner scope puts the old font back and gives up the DC before the window is
            // resized.
            CClientDC dc(this);
            CScopedSelect font(dc, GetFont());
            ::GetTextMetricsA(dc.m_hDC, &tm);
        }
        // The width is kept and the height follows the font: a 13-pixel text height gives 13 + 8 =
        // 21 pixels. Repainting is left to the Invalidate below.
        CRect rc;
        GetWindowRect(&rc);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.Width(), tm.tmHeight + 8,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    // Switching the style off changes the look but keeps the height set earlier.
    Invalidate(FALSE);
}

BOOL CColourPickerXP::GetComboStyle() { return m_bComboStyle; }

void CColourPickerXP::SetRgbText(const char* lpszText)
{
    m_strRgbText = lpszText ? lpszText : "";
    // ColourText reads characters 0 to 2 without checking the length, so "R" is padded to three
    // characters here. Characters after the third are not used.
    while (m_strRgbText.size() < 3)
        m_strRgbText += ' ';
    if (m_bComboStyle && m_crColour != CLR_DEFAULT && IsWindow())
        Invalidate(FALSE);
}

void CColourPickerXP::SetShowColourName(BOOL bShow)
{
    m_bShowColourName = bShow;
    if (m_bComboStyle && m_crColour != CLR_DEFAULT && IsWindow())
        Invalidate(FALSE);
}

BOOL CColourPickerXP::GetShowColourName() { return m_bShowColourName; }

void CColourPickerXP::PreSubclassWindow()
{
    // BS_OWNERDRAW is a button type in the low style bits, not a free flag. Added to a push
    // button's 0 or a default push button's 1 it gives 0x0B in both cases; without it DrawItem
    // would not be called.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CColourPickerXP::PreTranslateMessage(MSG* pMsg)
{
    // Caught before dialog navigation, which would otherwise use the arrows to move the focus.
    // That is also why Up is swallowed although it does nothing here.
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_F4) {
            OnClicked();
            return TRUE;
        }
        if (pMsg->wParam == VK_UP)
            return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CColourPickerXP::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These message numbers serve both legs: from the palette to the picker here, and from the
    // picker to its parent in NotifyParent.
    switch (message) {
        case CPN_SELCHANGE: return OnSelChange(wParam, lParam);
        case CPN_SELENDOK: return OnSelEndOK(wParam, lParam);
        case CPN_SELENDCANCEL: return OnSelEndCancel(wParam, lParam);
        default: return CButton::WindowProc(message, wParam, lParam);
    }
}

BOOL CColourPickerXP::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        *pResult = 0;
        return TRUE;  // the parent never sees the click
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CColourPickerXP::OnClicked()
{
    // Set before the call, not after: a palette that ended while still opening would clear the
    // flag through the OnSelEnd handlers, and a later store would leave it stuck at TRUE.
    m_bPopupActive = TRUE;
    CRect rc;
    GetWindowRect(&rc);
    // The palette's top left corner goes to the button's bottom left, in screen coordinates. Open
    // returns without waiting for a choice; the outcome arrives later through OnSelEndOK or
    // OnSelEndCancel.
    if (!CColourPopupWnd::Open(CPoint(rc.left, rc.bottom), m_crColour, this, m_strDefaultBoxText.c_str(),
                               m_strCustomBoxText.c_str(), m_strRegSection.c_str(), m_crDefault)) {
        // No palette: nothing is open, nothing to report.
        m_bPopupActive = FALSE;
        Invalidate(FALSE);
        return TRUE;
    }
    NotifyParent(CPN_DROPDOWN, m_crColour);
    return TRUE;
}

LRESULT CColourPickerXP::OnSelEndOK(WPARAM wParam, LPARAM)
{
    COLORREF accepted = static_cast<COLORREF>(wParam);
    // With tracking on, OnSelChange has already stored the hovered colour and told the parent, so
    // before equals accepted and the CPN_SELCHANGE below is normally not sent. With tracking off,
    // going from red to blue sends it last.
    COLORREF before = m_crColour;
    // Cleared first, so that the repaint from SetColour draws the button released and the parent,
    // when told, finds the palette closed and the new colour stored.
    m_bPopupActive = FALSE;
    SetColour(accepted);
    NotifyParent(CPN_CLOSEUP, accepted);
    NotifyParent(CPN_SELENDOK, accepted);
    if (before != m_crColour)
        NotifyParent(CPN_SELCHANGE, m_crColour);
    return 1;
}

LRESULT CColourPickerXP::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    // The palette sends the colour it was opened with, so storing it undoes whatever tracking had
    // put there while the mouse moved.
    COLORREF colour = static_cast<COLORREF>(wParam);
    m_bPopupActive = FALSE;
    SetColour(colour);
    NotifyParent(CPN_CLOSEUP, colour);
    NotifyParent(CPN_SELENDCANCEL, colour);
    return 1;
}

LRESULT CColourPickerXP::OnSelChange(WPARAM wParam, LPARAM)
{
    COLORREF colour = static_cast<COLORREF>(wParam);
    // Without tracking the parent still hears of the hovered colour, while GetColour goes on
    // returning the stored one.
    if (m_bTrackSelection)
        SetColour(colour);
    NotifyParent(CPN_SELCHANGE, colour);
    return 1;
}

void CColourPickerXP::NotifyParent(UINT message, COLORREF crColour)
{
    // Sent, not posted: the caller goes on after the parent has handled the message, so a
    // SetColour made there is already in effect, as in the last comparison of OnSelEndOK.
    HWND parent = ::GetParent(m_hWnd);
    if (parent)
        ::SendMessageA(parent, message, crColour, static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColourPickerXP::OnMouseMove(UINT nFlags, CPoint point)
{
    // The flag limits this work to the first move after entering. Leave tracking ends with one
    // WM_MOUSELEAVE, so it has to be requested again on each new entry.
    if (!m_bMouseOver) {
        m_bMouseOver = TRUE;
        TrackMouseLeave();
        if (m_bComboStyle)
            DrawComboArrow(TRUE);
        else
            Invalidate(FALSE);
    }
    Default();
}

LRESULT CColourPickerXP::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_bMouseOver) {
        m_bMouseOver = FALSE;
        if (m_bComboStyle)
            DrawComboArrow(FALSE);
        else
            Invalidate(FALSE);
    }
    return 0;
}

void CColourPickerXP::DrawComboArrow(BOOL bHot)
{
    if (!CThemeHelper::IsAppThemed())
        return;
    CClientDC dc(this);
    CRect q;
    GetClientRect(&q);
    CPickerPainter::DrawComboArrow(dc.m_hDC, {m_themeButton, m_themeEdit, m_themeComboBox}, q, bHot != FALSE);
}

std::string CColourPickerXP::ColourText(COLORREF crColour) const
{
    char rgb[64];
    // With the letters "RGB", RGB(255, 0, 0) becomes "R:255 G:0 B:0".
    const char c0[2] = {m_strRgbText[0], 0}, c1[2] = {m_strRgbText[1], 0}, c2[2] = {m_strRgbText[2], 0};
    std::snprintf(rgb, sizeof rgb, "%s:%d %s:%d %s:%d", c0, GetRValue(crColour), c1, GetGValue(crColour), c2,
                  GetBValue(crColour));
    // Searches the whole table, though the palette shows at most MAX_COLOURS of it; the first of
    // several equal colours gives the name.
    for (int i = 0; i < g_nColourCount; ++i) {
        if (g_colourTable[i].crColour == crColour)
            return m_bShowColourName ? std::string(g_colourTable[i].szName) + " (" + rgb + ")"
                                     : std::string(g_colourTable[i].szName);
    }
    return rgb;
}

bool CColourPickerXP::GetAccName(int nChild, std::wstring* pName)
{
    // Named after the label before it in the dialog, as a reader announces it;
    // the button's own caption is never shown.
    HWND label = nChild == 0 ? ::GetWindow(m_hWnd, GW_HWNDPREV) : nullptr;
    char cls[16] = {};
    if (!label || !::GetClassNameA(label, cls, sizeof cls) || lstrcmpiA(cls, "Static") != 0)
        return false;
    char text[256] = {};
    ::GetWindowTextA(label, text, sizeof text);
    std::string name;
    // Removes the mnemonic marks: "&Fill && line" becomes "Fill & line", and a lone '&' at the end
    // is dropped.
    for (const char* p = text; *p; ++p) {
        if (*p == '&' && p[1] != '&')
            continue;
        name += *p == '&' ? *++p : *p;
    }
    if (name.empty())
        return false;
    *pName = WideFromAnsi(name);
    return true;
}

bool CColourPickerXP::GetAccValue(int nChild, std::wstring* pValue)
{
    if (nChild != 0)
        return false;
    // With an empty default text the resolved default colour is described instead, so that the
    // value is not blank.
    const bool followsDefault = m_crColour == CLR_DEFAULT && !m_strDefaultBoxText.empty();
    *pValue = WideFromAnsi(followsDefault ? m_strDefaultBoxText : ColourText(GetColour(TRUE)));
    return true;
}

bool CColourPickerXP::GetAccRole(int nChild, long* pRole)
{
    if (nChild != 0)
        return false;
    *pRole = ROLE_SYSTEM_PUSHBUTTON;
    return true;
}

long CColourPickerXP::GetAccState(int nChild, long lSystemState)
{
    if (nChild != 0)
        return lSystemState;
    lSystemState |= STATE_SYSTEM_HASPOPUP;
    return m_bPopupActive ? lSystemState | STATE_SYSTEM_PRESSED : lSystemState;
}

void CColourPickerXP::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC target;
    target.Attach(lpDrawItemStruct->hDC);
    {
        COffscreenDC dc(&target);
        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);

        if (!m_themeButton.GetHandle())
            m_themeButton.OpenThemeData(m_hWnd, L"BUTTON");
        if (!m_themeEdit.GetHandle())
            m_themeEdit.OpenThemeData(m_hWnd, L"EDIT");
        if (!m_themeComboBox.GetHandle())
            m_themeComboBox.OpenThemeData(m_hWnd, L"COMBOBOX");

        CPickerPainter::Look look{m_bComboStyle != FALSE, m_bPopupActive != FALSE, m_bMouseOver != FALSE,
                                  m_bFlatMenus != FALSE, GetColour(TRUE), {}, nullptr};
        // The text and its font only where the combo look writes them.
        if (m_bComboStyle && !(lpDrawItemStruct->itemState & ODS_DISABLED)) {
            look.text = m_crColour == CLR_DEFAULT ? m_strDefaultBoxText : ColourText(m_crColour);
            look.font = GetFont();
        }
        CPickerPainter(dc, look, {m_themeButton, m_themeEdit, m_themeComboBox})
            .Draw(lpDrawItemStruct->rcItem, lpDrawItemStruct->itemState);
    }
    target.Detach();
}
