#pragma once
#include "clock/ClockElement.h"

// Glyphs spread evenly around an ellipse, glyph 0 at the start angle and the
// others following clockwise on screen; the texts stay upright.
class CTextRing : public CClockElement {
public:
    CTextRing(const std::string& strText, COLORREF crColour, const std::string& strSeparator, double dRadiusX,
              double dRadiusY);
    CTextRing(COLORREF crColour, double dRadiusX, double dRadiusY);

    int GetX(CClockGlyph* pGlyph) override;
    int GetY(CClockGlyph* pGlyph) override;
    // The glyph's offset from its place when the ring starts at the angles.
    int OffsetX(double dStartAngle, const CClockGlyph& glyph) const;
    int OffsetY(double dStartAngle, const CClockGlyph& glyph) const;
    virtual double GetStartAngleX();
    virtual double GetStartAngleY();

    double GetRadiusX() const { return m_dRadiusX; }
    double GetRadiusY() const { return m_dRadiusY; }
    void SetRadius(double dRadiusX, double dRadiusY);
    double GetDegreesPerGlyph() const { return m_dDegreesPerGlyph; }

protected:
    double m_dRadiusX;
    double m_dRadiusY;
    double m_dDegreesPerGlyph = 0.0;
};
