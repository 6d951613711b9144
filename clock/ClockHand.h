#pragma once
#include "clock/ClockElement.h"

// Dots laid along a ray from the centre: glyph k at k spacings in the
// direction the face sets before every frame.
class CClockHand : public CClockElement {
public:
    CClockHand(const std::string& strText, COLORREF crColour, const std::string& strSeparator, double dSpacing);

    int GetX(CClockGlyph* pGlyph) override;
    int GetY(CClockGlyph* pGlyph) override;

    double GetSpacing() const { return m_dSpacing; }
    void SetSpacing(double dSpacing) { m_dSpacing = dSpacing; }
    double GetAngle() const { return m_dAngle; }
    // The direction, in radians clockwise on screen from the positive x axis.
    void SetAngle(double dAngle) { m_dAngle = dAngle; }

private:
    double m_dSpacing;
    double m_dAngle = 0.0;
};
