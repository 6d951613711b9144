#include "controls/PalettePainter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/Platform.h"
#include "controls/ColourTable.h"
#include "controls/PaletteLayout.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"

namespace {

BYTE Blend(BYTE menu, BYTE highlight) { return static_cast<BYTE>((207 * menu + 48 * highlight) / 256); }

}  // namespace

CPalettePainter::CPalettePainter(int nCount, BOOL bFlatMenus, BOOL bXPOrLater) : m_bFlatMenus(bFlatMenus)
{
    m_colours.menu = ::GetSysColor(COLOR_MENU);
    m_colours.highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_colours.highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_colours.menuText = ::GetSysColor(COLOR_MENUTEXT);
    m_colours.menuHighlight = ::GetSysColor(bXPOrLater ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
    const COLORREF menu = m_colours.menu, highlight = m_colours.highlight;
    m_colours.markedFill = RGB(Blend(GetRValue(menu), GetRValue(highlight)), Blend(GetGValue(menu), GetGValue(highlight)),
                               Blend(GetBValue(menu), GetBValue(highlight)));

    // The size the structure had before Vista, accepted by every version.
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        m_font.CreateFontIndirect(&ncm.lfMessageFont);

    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(nCount));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(nCount);
    for (int i = 0; i < nCount; ++i) {
        palette->palPalEntry[i].peRed = GetRValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peGreen = GetGValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peBlue = GetBValue(g_colourTable[i].crColour);
        palette->palPalEntry[i].peFlags = 0;
    }
    m_palette.CreatePalette(palette);
}

CSize CPalettePainter::MeasureTexts(CDC& dc, const std::string& a, const std::string& b)
{
    CSize text(0, 0);
    CScopedSelect font(dc, m_font);
    for (const std::string* s : {&a, &b}) {
        if (s->empty())
            continue;
        SIZE size{};
        ::GetTextExtentPoint32A(dc.m_hDC, s->c_str(), static_cast<int>(s->size()), &size);
        text.cx = std::max(text.cx, size.cx);
        text.cy = std::max(text.cy, size.cy);
    }
    return text;
}

void CPalettePainter::DrawBox(CDC* pDC, int nIndex, const RECT& rcBox, bool bHot, bool bMarked,
                              const std::string& strText)
{
    CRect rc = rcBox;
    const bool textBox = nIndex == CUSTOM_BOX || nIndex == DEFAULT_BOX;
    const int ix = textBox ? 3 : 2, iy = ix;
    const int px = textBox ? 2 : 0, py = px;

    const bool hot = bHot;
    const bool marked = !hot && bMarked;
    COLORREF fill = m_colours.menu;
    COLORREF text = m_colours.menuText;
    COLORREF topLeft = 0, bottomRight = 0;
    if (hot) {
        fill = m_colours.menuHighlight;
        text = m_bFlatMenus ? m_colours.highlightText : m_colours.menuText;
        topLeft = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        bottomRight = ::GetSysColor(COLOR_BTNSHADOW);
    } else if (marked) {
        fill = m_colours.markedFill;
        topLeft = ::GetSysColor(COLOR_BTNSHADOW);
        bottomRight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    }

    const bool palette = !textBox && (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    CScopedPalette paletteSelected(palette ? pDC->m_hDC : nullptr, m_palette);
    if (palette)
        ::RealizePalette(pDC->m_hDC);

    if (hot || marked) {
        if (px > 0 || py > 0) {
            pDC->FillSolidRect(&rc, m_colours.menu);
            ::InflateRect(&rc, -px, -py);
        }
        if (m_bFlatMenus) {
            CPen pen(PS_SOLID, 1, m_colours.highlight);
            CBrush brush(fill);
            {
                CScopedSelect penSelected(*pDC, pen);
                CScopedSelect brushSelected(*pDC, brush);
                pDC->Rectangle(&rc);
            }
            ::InflateRect(&rc, -(ix - 1), -(iy - 1));
        } else {
            pDC->FillSolidRect(&rc, m_colours.menu);
            pDC->Draw3dRect(&rc, topLeft, bottomRight);
            ::InflateRect(&rc, -ix, -iy);
        }
    } else {
        pDC->FillSolidRect(&rc, m_colours.menu);
        ::InflateRect(&rc, -(ix + px), -(iy + py));
    }

    if (textBox) {
        {
            CScopedSelect font(*pDC, m_font);
            pDC->SetTextColor(text);
            pDC->SetBkMode(TRANSPARENT);
            pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }

        CRect edge = rcBox;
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

void CPalettePainter::DrawFrameEdge(CDC* pDC, RECT rc, UINT nEdge, UINT nFlags)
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
