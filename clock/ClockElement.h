#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "clock/ClockGlyph.h"
#include "framework/Object.h"
#include "framework/Types.h"

class CDC;

// A group of glyphs that follows a target point as a chain and draws each
// glyph at its tracked position plus the offset its geometry gives it.
class CClockElement : public CObject {
public:
    explicit CClockElement(COLORREF crColour);
    // One glyph per character when the separator is empty; otherwise one per
    // token, the separator being a set of delimiter characters.
    CClockElement(const std::string& strText, COLORREF crColour, const std::string& strSeparator);
    CClockElement(const CClockElement&) = delete;
    CClockElement& operator=(const CClockElement&) = delete;
    ~CClockElement() override;

    virtual int GetX(CClockGlyph* pGlyph) = 0;
    virtual int GetY(CClockGlyph* pGlyph) = 0;
    virtual void Track(CPoint ptTarget, double dSpeed);
    virtual void Draw(CDC* pDC);

    // Union of the glyphs' drawn areas; untouched when there are no glyphs.
    void GetBounds(RECT* pRect) const;
    void RemoveAllGlyphs();

    std::vector<std::unique_ptr<CClockGlyph>> m_pGlyphs;
    COLORREF m_crColour;

protected:
    // Draws one glyph once Draw has placed it; the element's colour is set.
    virtual void DrawGlyph(CDC* pDC, CClockGlyph* pGlyph);
};
