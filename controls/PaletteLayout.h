#pragma once
#include <windows.h>

#include "base/Types.h"

constexpr int MAX_COLOURS = 100;
constexpr int NO_BOX = -1;
constexpr int CUSTOM_BOX = -2;
constexpr int DEFAULT_BOX = -3;

// Where the palette's boxes lie and where each leads: the default box above a
// grid of colours eight wide, the custom box below, in client pixels; the box
// under a point, holding a colour, or an arrow key away; and the window's place
// on the screen. Arithmetic only: it never asks a window.
class CPaletteLayout {
public:
    // nCount colours (at most MAX_COLOURS); a text box only where its text is.
    CPaletteLayout(int nCount, int nMargin, bool bDefaultBox, bool bCustomBox);

    // The boxes for texts measuring at most text (in the palette's font).
    void Arrange(CSize text);
    // The window's rectangle on the screen from topLeft: under a mirrored
    // picker from its right edge leftwards; then into the work area, when
    // there is one, left by its own width past the right edge, above the
    // picker past the bottom.
    CRect Place(CPoint topLeft, const RECT& picker, bool bMirrored, const RECT* pWork) const;

    int Count() const { return m_nCount; }
    bool HasDefaultBox() const { return m_bDefaultBox; }
    bool HasCustomBox() const { return m_bCustomBox; }
    const CRect& Grid() const { return m_rcGrid; }
    const CRect& DefaultBox() const { return m_rcDefaultBox; }
    const CRect& CustomBox() const { return m_rcCustomBox; }

    BOOL GetBoxRect(int nIndex, RECT* pRect) const;
    int HitTest(CPoint point) const;
    // The colour's cell, else the default box for CLR_DEFAULT, else the custom box.
    int FindBoxForColour(COLORREF crColour) const;
    // Where an arrow key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) moves the
    // highlight from nFrom: along the cells, wrapping through the text boxes.
    int Step(int nFrom, UINT nArrow) const;

private:
    int BoxFromRowColumn(int nRow, int nColumn) const;
    int RowOf(int nIndex) const;
    int ColumnOf(int nIndex) const;

    int m_nCount;
    int m_nColumns = 8;
    int m_nRows;
    int m_nBoxSize = 18;
    int m_nMargin;
    bool m_bDefaultBox;
    bool m_bCustomBox;
    CSize m_size;  // the whole window's
    CRect m_rcCustomBox;
    CRect m_rcDefaultBox;
    CRect m_rcGrid;
};
