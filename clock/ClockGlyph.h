#pragma once
#include <windows.h>

#include <string>

#include "framework/Types.h"

class CDC;

// One numeral, letter or dot of the clock with a position of its own. The
// real position is what the animation keeps; the integer one is where it is
// drawn, with the element's offset added while drawing.
class CClockGlyph {
public:
    CClockGlyph(int nIndex, std::string strText);
    CClockGlyph(const CClockGlyph&) = delete;
    CClockGlyph& operator=(const CClockGlyph&) = delete;
    virtual ~CClockGlyph();

    virtual void Draw(CDC* pDC);
    virtual void GetRect(RECT* pRect) const;

    void MoveBy(double dx, double dy);

    int m_nX = 0;
    int m_nY = 0;
    std::string m_strText;
    CRect m_rcDrawn;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nIndex;
};

// A glyph of a rotating ring, with the character shown in its place when the
// ring reads left to right across the bottom.
class CFlipGlyph : public CClockGlyph {
public:
    CFlipGlyph(int nIndex, std::string strText, std::string strAltText);
    ~CFlipGlyph() override;

    // Draws m_strAltText in the glyph's place.
    virtual void DrawAltText(CDC* pDC);

    std::string m_strAltText;
};

// A flip glyph of a text in any script: one character as a reader sees it,
// measured and drawn through the system's UTF-16 text functions. The narrow
// texts hold the same characters in UTF-8.
class CWideFlipGlyph : public CFlipGlyph {
public:
    CWideFlipGlyph(int nIndex, std::wstring strText, std::wstring strAltText);

    void Draw(CDC* pDC) override;
    void DrawAltText(CDC* pDC) override;

    std::wstring m_strTextW;
    std::wstring m_strAltTextW;
};

// Draws text centred on the glyph's integer position, from the top of its
// measured box and unclipped, and records that box as the glyph's drawn area.
void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::string& text);
void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::wstring& text);
