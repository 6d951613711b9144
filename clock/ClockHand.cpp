#include "clock/ClockHand.h"

#include <cmath>

#include "base/Numeric.h"

CClockHand::CClockHand(const std::string& strText, COLORREF crColour, const std::string& strSeparator, double dSpacing)
    : CClockElement(strText, crColour, strSeparator), m_dSpacing(dSpacing)
{
}

int CClockHand::GetX(CClockGlyph* pGlyph)
{
    return TruncateToInt(std::cos(m_dAngle) * (pGlyph->GetIndex() * m_dSpacing));
}

int CClockHand::GetY(CClockGlyph* pGlyph)
{
    return TruncateToInt(std::sin(m_dAngle) * (pGlyph->GetIndex() * m_dSpacing));
}
