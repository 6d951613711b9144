#include "controls/PaletteLayout.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/ColourTable.h"

CPaletteLayout::CPaletteLayout(int nCount, int nMargin, bool bDefaultBox, bool bCustomBox)
    : m_nCount(std::min(nCount, MAX_COLOURS)), m_nMargin(nMargin), m_bDefaultBox(bDefaultBox), m_bCustomBox(bCustomBox)
{
    m_nRows = m_nCount / m_nColumns + (m_nCount % m_nColumns ? 1 : 0);
    if (m_nBoxSize - 2 * m_nMargin - 2 < 5)
        m_nBoxSize = 2 * m_nMargin + 7;
}

void CPaletteLayout::Arrange(CSize text)
{
    const int m = m_nMargin;
    const int B = m_nBoxSize;
    if (m_bDefaultBox || m_bCustomBox) {
        text.cx += 2 * m;
        text.cy += 4 * m + 2;
    } else {
        text = CSize(0, 0);
    }

    CRect window(0, 0, m_nColumns * B + 2 * m, m_nRows * B + 2 * m);

    if (m_bDefaultBox) {
        if (text.cx > window.Width())
            window.right = window.left + text.cx;
        int textW = window.Width() - 2 * m;
        m_rcDefaultBox = CRect(m, m, m + textW, text.cy + 2 * m);
        window.bottom += m_rcDefaultBox.Height() + 2 * m;
    } else {
        m_rcDefaultBox = CRect();
    }

    if (m_bCustomBox) {
        if (text.cx > window.Width())
            window.right = window.left + text.cx;
        int textW = window.Width() - 2 * m;
        int H = window.Height();
        m_rcCustomBox = CRect(m, H, m + textW, H + m + text.cy);
        window.bottom += m_rcCustomBox.Height() + m;
    } else {
        m_rcCustomBox = CRect();
    }

    int gridTop = m_bDefaultBox ? m_rcDefaultBox.bottom + m : m;
    m_rcGrid = CRect(m, gridTop, m + m_nColumns * B, gridTop + m_nRows * B);
    m_size = CSize(window.Width(), window.Height());
}

CRect CPaletteLayout::Place(CPoint topLeft, const RECT& picker, bool bMirrored, const RECT* pWork) const
{
    CRect window(topLeft.x, topLeft.y, topLeft.x + m_size.cx, topLeft.y + m_size.cy);
    if (bMirrored)
        ::OffsetRect(&window, picker.right - window.right, 0);
    if (pWork) {
        const RECT& work = *pWork;
        if (window.right > work.right)
            ::OffsetRect(&window, -window.Width(), 0);
        if (window.left < work.left)
            ::OffsetRect(&window, work.left - window.left, 0);
        if (window.bottom > work.bottom)
            ::OffsetRect(&window, 0, -(window.Height() + (picker.bottom - picker.top)));
    }
    return window;
}

int CPaletteLayout::FindBoxForColour(COLORREF crColour) const
{
    if (crColour == CLR_DEFAULT && m_bDefaultBox)
        return DEFAULT_BOX;
    for (int i = 0; i < m_nCount; ++i)
        if (g_colourTable[i].crColour == crColour)
            return i;
    if (m_bCustomBox)
        return CUSTOM_BOX;
    return NO_BOX;
}

BOOL CPaletteLayout::GetBoxRect(int nIndex, RECT* pRect) const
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

int CPaletteLayout::BoxFromRowColumn(int nRow, int nColumn) const
{
    if ((nRow == CUSTOM_BOX || nColumn == CUSTOM_BOX) && m_bCustomBox)
        return CUSTOM_BOX;
    if ((nRow == DEFAULT_BOX || nColumn == DEFAULT_BOX) && m_bDefaultBox)
        return DEFAULT_BOX;
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        return NO_BOX;
    int index = nRow * m_nColumns + nColumn;
    return index < m_nCount ? index : NO_BOX;
}

int CPaletteLayout::RowOf(int nIndex) const
{
    if (nIndex >= 0 && nIndex < m_nCount)
        return nIndex / m_nColumns;
    if ((nIndex == CUSTOM_BOX && m_bCustomBox) || (nIndex == DEFAULT_BOX && m_bDefaultBox))
        return nIndex;
    return NO_BOX;
}

int CPaletteLayout::ColumnOf(int nIndex) const
{
    if (nIndex >= 0 && nIndex < m_nCount)
        return nIndex % m_nColumns;
    if ((nIndex == CUSTOM_BOX && m_bCustomBox) || (nIndex == DEFAULT_BOX && m_bDefaultBox))
        return nIndex;
    return NO_BOX;
}

int CPaletteLayout::HitTest(CPoint point) const
{
    if (m_bCustomBox && ::PtInRect(&m_rcCustomBox, point))
        return CUSTOM_BOX;
    if (m_bDefaultBox && ::PtInRect(&m_rcDefaultBox, point))
        return DEFAULT_BOX;
    if (!::PtInRect(&m_rcGrid, point))
        return NO_BOX;
    int column = (point.x - m_nMargin) / m_nBoxSize;
    int row = (point.y - m_rcGrid.top) / m_nBoxSize;
    int index = BoxFromRowColumn(row, column);
    return index >= 0 ? index : NO_BOX;
}

int CPaletteLayout::Step(int nFrom, UINT nArrow) const
{
    const bool db = m_bDefaultBox;
    const bool cb = m_bCustomBox;
    const int first = 0;
    const int last = m_nCount - 1;
    const int from = nFrom;
    const bool cell = from >= 0 && from < m_nCount;
    const int row = RowOf(from);
    const int column = ColumnOf(from);
    int to = from;
    switch (nArrow) {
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
        default: break;
    }
    return to;
}
