#include "clock/RotatingTextRing.h"

#include <cmath>

#include "base/Canvas.h"
#include "base/Numeric.h"
#include "base/Platform.h"
#include "clock/Pi.h"
#include "clock/UserCharacters.h"
#include "framework/Unicode.h"

namespace {
// Degrees on each side of the horizontal line through which glyphs fade.
constexpr double kFadeBand = 23.0;
}  // namespace

CRotatingTextRing::CRotatingTextRing(COLORREF crColour, double dRadiusX, double dRadiusY)
    : CTextRing(crColour, dRadiusX, dRadiusY)
{
}

void CRotatingTextRing::SetText(const std::string& strText)
{
    size_t n = strText.size();
    m_pGlyphs.reserve(m_pGlyphs.size() + n);
    // Each glyph also carries the character from the mirrored position: for ABCD, glyph 0 holds A
    // and D, glyph 1 holds B and C.
    for (size_t i = 0; i < n; ++i)
        m_pGlyphs.push_back(std::make_unique<CFlipGlyph>(static_cast<int>(i), std::string(1, strText[i]),
                                                         std::string(1, strText[n - 1 - i])));
    if (!m_pGlyphs.empty())
        m_dDegreesPerGlyph = 360.0 / static_cast<double>(m_pGlyphs.size());
}

void CRotatingTextRing::SetUnicodeText(const std::string& strUtf8)
{
    bool ascii = true;
    // In UTF-8 a byte of 0x80 or more is part of a longer sequence, which must not be cut into
    // single-byte glyphs.
    for (char c : strUtf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        SetText(strUtf8);
        return;
    }
    std::vector<std::wstring> characters = SplitUserCharacters(WideFromUtf8(strUtf8));
    size_t n = characters.size();
    m_pGlyphs.reserve(m_pGlyphs.size() + n);
    for (size_t i = 0; i < n; ++i)
        m_pGlyphs.push_back(
            std::make_unique<CWideFlipGlyph>(static_cast<int>(i), characters[i], characters[n - 1 - i]));
    if (!m_pGlyphs.empty())
        m_dDegreesPerGlyph = 360.0 / static_cast<double>(m_pGlyphs.size());
}

double CRotatingTextRing::GetStartAngleX() { return StartAngleAt(Platform().GetTickCount()); }

double CRotatingTextRing::GetStartAngleY() { return StartAngleAt(Platform().GetTickCount()); }

bool CRotatingTextRing::TurnHolds(DWORD dwTick) const
{
    const double start = StartAngleAt(dwTick);
    for (const auto& pGlyph : m_pGlyphs) {
        if (!pGlyph->GetShown())
            return false;
        // Where the glyph is tracked to, and where the turn puts it from there.
        const CPoint place(TruncateToInt(pGlyph->GetRealX() + 0.5), TruncateToInt(pGlyph->GetRealY() + 0.5));
        const CPoint at(SaturatingAdd(place.x, OffsetX(start, *pGlyph)),
                        SaturatingAdd(place.y, OffsetY(start, *pGlyph)));
        if (at != pGlyph->GetPosition())
            return false;
        if (!m_bLeftToRight)
            continue;
        bool bAlt = false;
        if (LeftToRightColour(at, &bAlt) != pGlyph->GetShownColour())
            return false;
        const std::string* pAlt = pGlyph->GetAltText();
        if ((pAlt && bAlt ? pAlt : &pGlyph->GetText()) != pGlyph->GetShown())
            return false;
    }
    return true;
}

COLORREF CRotatingTextRing::LeftToRightColour(CPoint pt, bool* pAlt) const
{
    // Differences in double: saturated positions must not overflow.
    double deg =
        std::atan2(static_cast<double>(pt.y) - m_ptTarget.y, static_cast<double>(pt.x) - m_ptTarget.x) * (180 / g_dPi);
    double absDeg = std::fabs(deg);
    COLORREF cr = m_crColour;
    if (absDeg < kFadeBand)
        cr = ScaleColour(cr, absDeg / kFadeBand);
    else if (180 - absDeg < kFadeBand)
        cr = ScaleColour(cr, (180 - absDeg) / kFadeBand);
    *pAlt = deg > 0 && deg < 180;
    return cr;
}

void CRotatingTextRing::SetDateTime(const COleDateTime&) {}

void CRotatingTextRing::Track(CPoint ptTarget, double dSpeed)
{
    // PlaceLeftToRight measures its angles from this point, so it is stored before the base class
    // runs.
    m_ptTarget = ptTarget;
    CClockElement::Track(ptTarget, dSpeed);
}

void CRotatingTextRing::PlaceGlyph(CCanvas* pDC, CClockGlyph* pGlyph)
{
    if (m_bLeftToRight)
        PlaceLeftToRight(pDC, pGlyph);
    else
        CClockElement::PlaceGlyph(pDC, pGlyph);
}

void CRotatingTextRing::PlaceLeftToRight(CCanvas* pDC, CClockGlyph* pGlyph)
{
    bool bAlt = false;
    pGlyph->SetShownColour(LeftToRightColour(pGlyph->GetPosition(), &bAlt));
    const std::string* pAlt = pGlyph->GetAltText();
    pGlyph->Measure(pDC, pAlt && bAlt ? *pAlt : pGlyph->GetText(), m_pPlaceFont);
}

COLORREF CRotatingTextRing::ScaleColour(COLORREF cr, double dFactor)
{
    auto scale = [dFactor](BYTE channel) {
        // Clamped before the cast, because a BYTE would wrap: 255 times 1.5 gives 382, which
        // becomes 255.
        int v = TruncateToInt(channel * dFactor);
        return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return RGB(scale(GetRValue(cr)), scale(GetGValue(cr)), scale(GetBValue(cr)));
}
