#include "controls/PickerPainter.h"

#include "base/Platform.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"

namespace {

// The one piece of each theme class that is drawn, and its state numbers.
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

// What one paint of the item works with; r shrinks as each piece is drawn.
struct CPickerPainter::ItemLook {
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

CPickerPainter::CPickerPainter(CDC& dc, const Look& look, const Themes& themes)
    : m_dc(dc), m_look(look), m_themes(themes)
{
}

void CPickerPainter::DrawComboArrow(HDC hDC, const Themes& themes, RECT client, bool bHot)
{
    CRect q = client;
    CRect content = q;
    themes.edit.GetThemeBackgroundContentRect(hDC, kEditTextPart, kStateNormal, &q, &content);
    q = content;
    CRect arrow(q.right - q.Height() + 2, q.top, q.right, q.bottom);
    themes.comboBox.DrawThemeBackground(hDC, kDropDownButtonPart, bHot ? kStateHot : kStateNormal, &arrow, nullptr);
}

void CPickerPainter::Draw(const RECT& rcItem, UINT nItemState)
{
    UINT state = nItemState;
    const bool focus = (state & ODS_FOCUS) && !(state & ODS_SELECTED);
    if (m_look.popupActive && !m_look.comboStyle)
        state |= ODS_SELECTED;
    if (state & ODS_FOCUS)
        state |= ODS_DEFAULT;

    // A high-contrast scheme draws classic controls in the scheme's colours.
    const bool highContrast = Platform().HighContrast() != FALSE;
    ItemLook look{m_dc,
                  rcItem,
                  state,
                  focus,
                  (state & ODS_DISABLED) != 0,
                  (state & ODS_HOTLIGHT) || m_look.mouseOver,
                  CThemeHelper::IsAppThemed() && !highContrast,
                  highContrast,
                  ::GetSystemMetrics(SM_CXEDGE),
                  ::GetSystemMetrics(SM_CYEDGE)};

    DrawFrame(look);
    if (m_look.comboStyle)
        DrawArrow(look);
    DrawFocus(look);
    ::InflateRect(&look.r, -look.cxEdge, -look.cyEdge);
    look.r.right -= 1;
    if (!m_look.comboStyle)
        DrawTriangle(look);
    if (!look.disabled) {
        const int nSwatchWidth = DrawSwatch(look);
        if (m_look.comboStyle)
            DrawColourText(look, nSwatchWidth);
    }
}

void CPickerPainter::DrawFrame(ItemLook& look)
{
    CDC& dc = look.dc;
    CRect& r = look.r;
    const bool combo = m_look.comboStyle;
    if (look.themed && combo && look.disabled) {
        dc.Draw3dRect(&r, kDisabledOuterFrame, kDisabledOuterFrame);
        ::InflateRect(&r, -1, -1);
    } else if (look.themed) {
        // The states combine by OR and go on as combined, even where the sum names no state.
        int nState = (look.state & ODS_SELECTED) || m_look.popupActive ? kStatePressed : 0;
        if (look.disabled)
            nState |= kStateDisabled;
        if (look.hot)
            nState |= kStateHot;
        else if ((look.state & ODS_DEFAULT) && !combo)
            nState |= kStateDefaulted;
        CThemeHelper& theme = combo ? m_themes.edit : m_themes.button;
        const int nPart = combo ? kEditTextPart : kPushButtonPart;
        theme.DrawThemeBackground(dc.m_hDC, nPart, nState, &r, nullptr);
        CRect content = r;
        theme.GetThemeBackgroundContentRect(dc.m_hDC, nPart, nState, &r, &content);
        r = content;
        if (!combo)
            r.right += 1;
    } else if (combo) {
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

void CPickerPainter::DrawArrow(ItemLook& look)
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
        m_themes.comboBox.DrawThemeBackground(look.dc.m_hDC, kDropDownButtonPart, nState, &arrow, nullptr);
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

void CPickerPainter::DrawFocus(ItemLook& look)
{
    if (!look.focus)
        return;
    CRect f(look.r.left, look.r.top, look.r.right - 1, look.r.bottom);
    if (m_look.comboStyle) {
        CRect inner = f;
        ::InflateRect(&inner, -1, -1);
        COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        look.dc.FillSolidRect(&inner, highlight);
        CBrush frame(Complement(highlight));
        ::FrameRect(look.dc.m_hDC, &f, frame);
    }
    look.dc.DrawFocusRect(&f);
}

void CPickerPainter::DrawTriangle(ItemLook& look)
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
    dc.DrawEdge(&r, EDGE_ETCHED, BF_RIGHT | (m_look.flatMenus ? BF_FLAT : 0));
    r.right -= 2 * look.cxEdge + 1;
}

int CPickerPainter::DrawSwatch(ItemLook& look)
{
    CRect swatch = look.r;
    if (m_look.comboStyle)
        swatch.right = swatch.left + swatch.Height();
    look.dc.FillSolidRect(&swatch, m_look.colour);
    ::FrameRect(look.dc.m_hDC, &swatch,
                ::GetSysColorBrush(look.focus && m_look.comboStyle ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    return swatch.Width();
}

void CPickerPainter::DrawColourText(ItemLook& look, int nSwatchWidth)
{
    CDC& dc = look.dc;
    CRect& r = look.r;
    r.left += nSwatchWidth + 2;
    r.top -= 1;
    r.bottom += 1;
    CScopedSelect font(dc, m_look.font);
    dc.SetBkMode(TRANSPARENT);
    if (look.focus)
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.DrawText(m_look.text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
