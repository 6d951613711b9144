#include "controls/ColourPickerXP.h"

#include <cstdio>

#include "base/Platform.h"
#include "controls/ColourPopupWnd.h"
#include "controls/ColourTable.h"
#include "framework/AccessibleObject.h"
#include "framework/DC.h"
#include "framework/OffscreenDC.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "framework/WindowsVersion.h"

namespace {

// Each class's one part drawn, and the state numbers the parts take.
constexpr int kPushButtonPart = 1;      // "BUTTON"
constexpr int kEditTextPart = 1;        // "EDIT"
constexpr int kDropDownButtonPart = 1;  // "COMBOBOX"
constexpr int kStateNormal = 1;
constexpr int kStateHot = 2;
constexpr int kStatePressed = 3;  // selected, for the edit part
constexpr int kStateDisabled = 4;
constexpr int kStateDefaulted = 5;  // push button

// The themed combo-box look's frames when disabled.
constexpr COLORREF kDisabledOuterFrame = RGB(201, 199, 186);
constexpr COLORREF kDisabledInnerFrame = RGB(245, 244, 234);

COLORREF Complement(COLORREF cr) { return RGB(255 - GetRValue(cr), 255 - GetGValue(cr), 255 - GetBValue(cr)); }

}  // namespace

CColourPickerXP::CColourPickerXP() : m_crDefault(::GetSysColor(COLOR_APPWORKSPACE)), m_bFlatMenus(FlatMenusEnabled()) {}

CColourPickerXP::~CColourPickerXP()
{
    m_themeButton.CloseThemeData();
    m_themeEdit.CloseThemeData();
    m_themeComboBox.CloseThemeData();
}

COLORREF CColourPickerXP::GetColour(BOOL bResolveDefault)
{
    return bResolveDefault && m_crColour == CLR_DEFAULT ? m_crDefault : m_crColour;
}

COLORREF CColourPickerXP::GetColour() { return m_crColour; }

void CColourPickerXP::SetColour(COLORREF crColour)
{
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

void CColourPickerXP::SetCustomText(const char* lpszText) { m_strCustomBoxText = lpszText ? lpszText : ""; }

void CColourPickerXP::SetDefaultText(const char* lpszText)
{
    m_strDefaultBoxText = lpszText ? lpszText : "";
    if (m_bComboStyle && m_crColour == CLR_DEFAULT && IsWindow())
        Invalidate(FALSE);
}

void CColourPickerXP::SetRegistrySection(const char* lpszSection) { m_strRegSection = lpszSection ? lpszSection : ""; }

void CColourPickerXP::SetTrackSelection(BOOL bTrack) { m_bTrackSelection = bTrack; }

BOOL CColourPickerXP::GetTrackSelection() { return m_bTrackSelection; }

void CColourPickerXP::SetComboStyle(BOOL bComboStyle)
{
    m_bComboStyle = bComboStyle;
    if (!IsWindow())
        return;
    if (bComboStyle) {
        TEXTMETRICA tm{};
        {
            CClientDC dc(this);
            CScopedSelect font(dc, GetFont());
            ::GetTextMetricsA(dc.m_hDC, &tm);
        }
        CRect rc;
        GetWindowRect(&rc);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.Width(), tm.tmHeight + 8,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    Invalidate(FALSE);
}

BOOL CColourPickerXP::GetComboStyle() { return m_bComboStyle; }

void CColourPickerXP::SetRgbText(const char* lpszText)
{
    m_strRgbText = lpszText ? lpszText : "";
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
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CColourPickerXP::PreTranslateMessage(MSG* pMsg)
{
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
    m_bPopupActive = TRUE;
    CRect rc;
    GetWindowRect(&rc);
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
    COLORREF before = m_crColour;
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
    if (m_bTrackSelection)
        SetColour(colour);
    NotifyParent(CPN_SELCHANGE, colour);
    return 1;
}

void CColourPickerXP::NotifyParent(UINT message, COLORREF crColour)
{
    HWND parent = ::GetParent(m_hWnd);
    if (parent)
        ::SendMessageA(parent, message, crColour, static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColourPickerXP::OnMouseMove(UINT nFlags, CPoint point)
{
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
    CRect content = q;
    m_themeEdit.GetThemeBackgroundContentRect(dc.m_hDC, kEditTextPart, kStateNormal, &q, &content);
    q = content;
    CRect arrow(q.right - q.Height() + 2, q.top, q.right, q.bottom);
    m_themeComboBox.DrawThemeBackground(dc.m_hDC, kDropDownButtonPart, bHot ? kStateHot : kStateNormal, &arrow,
                                        nullptr);
}

std::string CColourPickerXP::ColourText(COLORREF crColour) const
{
    char rgb[64];
    const char c0[2] = {m_strRgbText[0], 0}, c1[2] = {m_strRgbText[1], 0}, c2[2] = {m_strRgbText[2], 0};
    std::snprintf(rgb, sizeof rgb, "%s:%d %s:%d %s:%d", c0, GetRValue(crColour), c1, GetGValue(crColour), c2,
                  GetBValue(crColour));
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

// What one paint of the item works with; r shrinks as the parts are drawn.
struct CColourPickerXP::ItemLook {
    CDC& dc;
    CRect r;
    UINT state;  // the item state bits, with the popup's and the focus's additions
    bool focus;  // as received: focused and not pressed
    bool disabled;
    bool hot;
    bool themed;
    bool highContrast;
    int cxEdge;
    int cyEdge;
};

void CColourPickerXP::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC target;
    target.Attach(lpDrawItemStruct->hDC);
    {
        COffscreenDC dc(&target);
        UINT state = lpDrawItemStruct->itemState;
        const bool focus = (state & ODS_FOCUS) && !(state & ODS_SELECTED);

        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);

        if (m_bPopupActive && !m_bComboStyle)
            state |= ODS_SELECTED;
        if (state & ODS_FOCUS)
            state |= ODS_DEFAULT;

        if (!m_themeButton.GetHandle())
            m_themeButton.OpenThemeData(m_hWnd, L"BUTTON");
        if (!m_themeEdit.GetHandle())
            m_themeEdit.OpenThemeData(m_hWnd, L"EDIT");
        if (!m_themeComboBox.GetHandle())
            m_themeComboBox.OpenThemeData(m_hWnd, L"COMBOBOX");

        // A high-contrast scheme draws classic controls in the scheme's colours.
        const bool highContrast = Platform().HighContrast() != FALSE;
        ItemLook look{dc,
                      lpDrawItemStruct->rcItem,
                      state,
                      focus,
                      (state & ODS_DISABLED) != 0,
                      (state & ODS_HOTLIGHT) || m_bMouseOver,
                      CThemeHelper::IsAppThemed() && !highContrast,
                      highContrast,
                      ::GetSystemMetrics(SM_CXEDGE),
                      ::GetSystemMetrics(SM_CYEDGE)};

        DrawFrame(look);
        if (m_bComboStyle)
            DrawArrow(look);
        DrawFocus(look);
        ::InflateRect(&look.r, -look.cxEdge, -look.cyEdge);
        look.r.right -= 1;
        if (!m_bComboStyle)
            DrawTriangle(look);
        if (!look.disabled) {
            const int nSwatchWidth = DrawSwatch(look);
            if (m_bComboStyle)
                DrawColourText(look, nSwatchWidth);
        }
    }
    target.Detach();
}

void CColourPickerXP::DrawFrame(ItemLook& look)
{
    CDC& dc = look.dc;
    CRect& r = look.r;
    if (look.themed && m_bComboStyle && look.disabled) {
        dc.Draw3dRect(&r, kDisabledOuterFrame, kDisabledOuterFrame);
        ::InflateRect(&r, -1, -1);
    } else if (look.themed) {
        // The states combine by OR and go on as combined, even where the sum names no state.
        int nState = (look.state & ODS_SELECTED) || m_bPopupActive ? kStatePressed : 0;
        if (look.disabled)
            nState |= kStateDisabled;
        if (look.hot)
            nState |= kStateHot;
        else if ((look.state & ODS_DEFAULT) && !m_bComboStyle)
            nState |= kStateDefaulted;
        CThemeHelper& theme = m_bComboStyle ? m_themeEdit : m_themeButton;
        const int nPart = m_bComboStyle ? kEditTextPart : kPushButtonPart;
        theme.DrawThemeBackground(dc.m_hDC, nPart, nState, &r, nullptr);
        CRect content = r;
        theme.GetThemeBackgroundContentRect(dc.m_hDC, nPart, nState, &r, &content);
        r = content;
        if (!m_bComboStyle)
            r.right += 1;
    } else if (m_bComboStyle) {
        if (!look.disabled)
            dc.FillRect(&r, ::GetSysColorBrush(COLOR_WINDOW));
        dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        ::InflateRect(&r, -look.cxEdge, -look.cyEdge);
    } else {
        UINT frame = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (look.state & ODS_SELECTED)
            frame |= DFCS_PUSHED;
        if (look.disabled)
            frame |= DFCS_INACTIVE;
        ::DrawFrameControl(dc.m_hDC, &r, DFC_BUTTON, frame);
        if (look.state & ODS_SELECTED)
            ::OffsetRect(&r, 1, 1);
    }
}

void CColourPickerXP::DrawArrow(ItemLook& look)
{
    CRect& r = look.r;
    if (look.themed) {
        // The open popup does not press the arrow.
        int nState = (look.state & ODS_SELECTED) ? kStatePressed : 0;
        if (look.disabled)
            nState |= kStateDisabled;
        if (look.hot)
            nState |= kStateHot;
        CRect arrow(r.right - r.Height() + 2, r.top, r.right, r.bottom);
        m_themeComboBox.DrawThemeBackground(look.dc.m_hDC, kDropDownButtonPart, nState, &arrow, nullptr);
        r.right -= arrow.Width();
        // The themed box's inner frame, around what the arrow leaves.
        if (look.disabled)
            look.dc.Draw3dRect(&r, kDisabledInnerFrame, kDisabledInnerFrame);
        r.right -= 1;
        r.left += 2;
        r.top += 2;
        r.bottom -= 2;
    } else {
        CRect arrow(r.right - r.Height(), r.top, r.right, r.bottom);
        UINT frame = DFCS_SCROLLDOWN;
        if (look.disabled)
            frame |= DFCS_INACTIVE;
        if (look.state & ODS_SELECTED)
            frame |= DFCS_PUSHED | DFCS_FLAT;
        ::DrawFrameControl(look.dc.m_hDC, &arrow, DFC_SCROLL, frame);
        r.left += 1;
        r.top += 1;
        r.bottom -= 1;
        r.right -= arrow.Width();
    }
}

void CColourPickerXP::DrawFocus(ItemLook& look)
{
    if (!look.focus)
        return;
    CRect f(look.r.left, look.r.top, look.r.right - 1, look.r.bottom);
    if (m_bComboStyle) {
        CRect inner = f;
        ::InflateRect(&inner, -1, -1);
        COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        look.dc.FillSolidRect(&inner, highlight);
        CBrush frame(Complement(highlight));
        ::FrameRect(look.dc.m_hDC, &f, frame);
    }
    look.dc.DrawFocusRect(&f);
}

void CColourPickerXP::DrawTriangle(ItemLook& look)
{
    CDC& dc = look.dc;
    CRect& r = look.r;
    const int half = look.cxEdge / 2;
    const int x2 = r.right - half;
    const int x1 = x2 - 4;
    const int ym = (r.top + r.bottom) / 2;
    POINT triangle[3] = {{x1, ym - 1}, {x2, ym - 1}, {(x1 + x2) / 2, ym + 1}};
    COLORREF ink = look.disabled       ? ::GetSysColor(COLOR_GRAYTEXT)
                   : look.highContrast ? ::GetSysColor(COLOR_BTNTEXT)
                                       : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, ink);
    CBrush brush(ink);
    ::SetPolyFillMode(dc.m_hDC, WINDING);
    {
        CScopedSelect penSelected(dc, pen);
        CScopedSelect brushSelected(dc, brush);
        ::Polygon(dc.m_hDC, triangle, 3);
    }

    // The separator left of it.
    r.right = x1 - half - 2;
    dc.DrawEdge(&r, EDGE_ETCHED, BF_RIGHT | (m_bFlatMenus ? BF_FLAT : 0));
    r.right -= 2 * look.cxEdge + 1;
}

int CColourPickerXP::DrawSwatch(ItemLook& look)
{
    CRect swatch = look.r;
    if (m_bComboStyle)
        swatch.right = swatch.left + swatch.Height();
    look.dc.FillSolidRect(&swatch, GetColour(TRUE));
    ::FrameRect(look.dc.m_hDC, &swatch,
                ::GetSysColorBrush(look.focus && m_bComboStyle ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    return swatch.Width();
}

void CColourPickerXP::DrawColourText(ItemLook& look, int nSwatchWidth)
{
    CDC& dc = look.dc;
    CRect& r = look.r;
    r.left += nSwatchWidth + 2;
    r.top -= 1;
    r.bottom += 1;
    const std::string text = m_crColour == CLR_DEFAULT ? m_strDefaultBoxText : ColourText(m_crColour);
    CScopedSelect font(dc, GetFont());
    dc.SetBkMode(TRANSPARENT);
    if (look.focus)
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
