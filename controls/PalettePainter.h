#pragma once
#include <windows.h>

#include <string>

#include "base/Types.h"
#include "framework/GdiObject.h"

class CDC;

// How the palette looks: the menu's colours and font, flat or raised as the
// system's menus are, and one box or frame drawn in them.
class CPalettePainter {
public:
    // The colours the boxes take, read from the system when the palette opens.
    struct Colours {
        COLORREF menu;
        COLORREF highlight;
        COLORREF highlightText;
        COLORREF menuText;
        COLORREF menuHighlight;
        COLORREF markedFill;  // the menu colour with a little of the highlight
    };

    // Realizes the first nCount colours of the table where the screen has a palette.
    CPalettePainter(int nCount, BOOL bFlatMenus, BOOL bXPOrLater);

    // The box nIndex in rc: a colour cell's swatch, or a text box's text and
    // its separator from the grid. The hot box is highlighted, else the marked one sunk.
    void DrawBox(CDC* pDC, int nIndex, const RECT& rc, bool bHot, bool bMarked, const std::string& text);
    // An edge as the menus draw it: a grey line when flat, else the 3-D edge.
    void DrawFrameEdge(CDC* pDC, RECT rc, UINT nEdge, UINT nFlags);
    // The larger width and height of the two texts in the font; 0 for none.
    CSize MeasureTexts(CDC& dc, const std::string& a, const std::string& b);

    CFont& Font() { return m_font; }
    const Colours& GetColours() const { return m_colours; }

private:
    BOOL m_bFlatMenus;
    Colours m_colours;
    CFont m_font;
    CPalette m_palette;
};
