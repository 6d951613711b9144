#pragma once
#include "base/OleDateTime.h"
#include "clock/TextRing.h"

// A text ring turned by the tick count, one character per glyph. In the
// left-to-right mode the lower half shows the mirror characters, and glyphs
// fade out near the horizontal line where the switch happens.
class CRotatingTextRing : public CTextRing {
public:
    CRotatingTextRing(COLORREF crColour, double dRadiusX, double dRadiusY);

    void Track(CPoint ptTarget, double dSpeed) override;
    double GetStartAngleX() override;
    double GetStartAngleY() override;
    virtual void SetDateTime(const COleDateTime& dt);

    // Appends one glyph per byte of the text; existing glyphs stay.
    void SetText(const std::string& strText);
    // Appends one glyph per character a reader sees in the UTF-8 text, drawn
    // through the UTF-16 text functions; a text of ASCII only is SetText's.
    void SetUnicodeText(const std::string& strUtf8);
    // The text and colour a glyph shows in the left-to-right mode, chosen
    // and measured but not drawn.
    void PlaceLeftToRight(CCanvas* pDC, CClockGlyph* pGlyph);

    // A step at the tick count would draw every glyph where, as and in the
    // colour it is drawn now, the glyphs' places holding.
    bool TurnHolds(DWORD dwTick) const;

    // Each channel times the factor, truncated.
    static COLORREF ScaleColour(COLORREF cr, double dFactor);

    double GetRotationSpeed() const { return m_dRotationSpeed; }
    void SetRotationSpeed(double dSpeed) { m_dRotationSpeed = dSpeed; }
    bool IsLeftToRight() const { return m_bLeftToRight; }
    void SetLeftToRight(bool bLeftToRight) { m_bLeftToRight = bLeftToRight; }
    // The centre it turned about at the last Track.
    CPoint GetTarget() const { return m_ptTarget; }

protected:
    double m_dRotationSpeed = 0.0;  // radians per millisecond of tick count
    CPoint m_ptTarget;
    bool m_bLeftToRight = false;

    void PlaceGlyph(CCanvas* pDC, CClockGlyph* pGlyph) override;

private:
    double StartAngleAt(DWORD dwTick) const { return static_cast<double>(dwTick) * m_dRotationSpeed; }
    // What the left-to-right mode shows at a drawn position: the colour, and
    // whether the mirror character.
    COLORREF LeftToRightColour(CPoint pt, bool* pAlt) const;
};
