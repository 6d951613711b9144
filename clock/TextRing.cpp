#include "clock/TextRing.h"

#include <cmath>

#include "base/Numeric.h"
#include "clock/Pi.h"

namespace {
// The one-o'clock direction as the numeral ring has always used it (not -pi/3).
constexpr double kStartAngle = -1.0471;
}  // namespace

CTextRing::CTextRing(const std::string& strText, COLORREF crColour, const std::string& strSeparator, double dRadiusX,
                     double dRadiusY)
    : CClockElement(strText, crColour, strSeparator), m_dRadiusX(dRadiusX), m_dRadiusY(dRadiusY)
{
    // An empty text leaves the step at 0 instead of dividing by zero; twelve glyphs get 30 degrees
    // each.
    if (!m_pGlyphs.empty())
        m_dDegreesPerGlyph = 360.0 / static_cast<double>(m_pGlyphs.size());
}

CTextRing::CTextRing(COLORREF crColour, double dRadiusX, double dRadiusY)
    : CClockElement(crColour), m_dRadiusX(dRadiusX), m_dRadiusY(dRadiusY)
{
}

int CTextRing::GetX(CClockGlyph* pGlyph) { return OffsetX(GetStartAngleX(), *pGlyph); }

int CTextRing::GetY(CClockGlyph* pGlyph) { return OffsetY(GetStartAngleY(), *pGlyph); }

int CTextRing::OffsetX(double dStartAngle, const CClockGlyph& glyph) const
{
    return TruncateToInt(std::cos(dStartAngle + glyph.GetIndex() * m_dDegreesPerGlyph * g_dPi / 180) * m_dRadiusX);
}

int CTextRing::OffsetY(double dStartAngle, const CClockGlyph& glyph) const
{
    return TruncateToInt(std::sin(dStartAngle + glyph.GetIndex() * m_dDegreesPerGlyph * g_dPi / 180) * m_dRadiusY);
}

double CTextRing::GetStartAngleX() { return kStartAngle; }

double CTextRing::GetStartAngleY() { return kStartAngle; }

void CTextRing::SetRadius(double dRadiusX, double dRadiusY)
{
    m_dRadiusX = dRadiusX;
    m_dRadiusY = dRadiusY;
}
