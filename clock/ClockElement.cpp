#include "clock/ClockElement.h"

#include "base/Canvas.h"
#include "base/Numeric.h"
#include "clock/Damage.h"

CClockElement::CClockElement(COLORREF crColour) : m_crColour(crColour) {}

CClockElement::CClockElement(const std::string& strText, COLORREF crColour, const std::string& strSeparator)
    : m_crColour(crColour)
{
    if (strSeparator.empty()) {
        m_pGlyphs.reserve(strText.size());
        for (size_t i = 0; i < strText.size(); ++i)
            m_pGlyphs.push_back(std::make_unique<CClockGlyph>(static_cast<int>(i), std::string(1, strText[i])));
        return;
    }
    // Runs of delimiters count as one and those at the ends yield no glyph: "XII, I" with the set
    // ", " gives "XII" as index 0 and "I" as index 1.
    int nIndex = 0;
    size_t start = strText.find_first_not_of(strSeparator);
    while (start != std::string::npos) {
        size_t end = strText.find_first_of(strSeparator, start);
        size_t len = end == std::string::npos ? std::string::npos : end - start;
        m_pGlyphs.push_back(std::make_unique<CClockGlyph>(nIndex++, strText.substr(start, len)));
        start = end == std::string::npos ? end : strText.find_first_not_of(strSeparator, end);
    }
}

CClockElement::~CClockElement() { RemoveAllGlyphs(); }

void CClockElement::Track(CPoint ptTarget, double dSpeed)
{
    double px = ptTarget.x;
    double py = ptTarget.y;
    for (auto& pGlyph : m_pGlyphs) {
        pGlyph->MoveBy(dSpeed * (px - pGlyph->GetRealX()), dSpeed * (py - pGlyph->GetRealY()));
        // MoveBy has just rebuilt the integer position from the real one, so the next glyph chases
        // this one's rounded place without any drawing offset. At speed 0.5, with two glyphs at 0
        // and a target of 10, the first goes to 5 and the second to 2.5, which rounds to 3.
        px = pGlyph->GetPosition().x;
        py = pGlyph->GetPosition().y;
    }
}

bool CClockElement::IsSettled(CPoint ptTarget, double dSpeed) const
{
    // The same arithmetic as Track and MoveBy, so "unchanged" is exact.
    double px = ptTarget.x;
    double py = ptTarget.y;
    for (const auto& pGlyph : m_pGlyphs) {
        const double dx = dSpeed * (px - pGlyph->GetRealX());
        const double dy = dSpeed * (py - pGlyph->GetRealY());
        // A step too small to alter the double counts as rest. The negated equality also reports a
        // NaN position as not settled.
        if (!(pGlyph->GetRealX() + dx == pGlyph->GetRealX() && pGlyph->GetRealY() + dy == pGlyph->GetRealY()))
            return false;
        // m_nX may hold the drawing offset; Track would put the integer position back.
        px = TruncateToInt(pGlyph->GetRealX() + 0.5);
        py = TruncateToInt(pGlyph->GetRealY() + 0.5);
    }
    return true;
}

bool CClockElement::HoldsPlaces(CPoint ptTarget, double dSpeed, unsigned nSteps) const
{
    // Glyph by glyph: one whose place holds gives the next a fixed target.
    double px = ptTarget.x;
    double py = ptTarget.y;
    for (const auto& pGlyph : m_pGlyphs) {
        const int nx = TruncateToInt(pGlyph->GetRealX() + 0.5);
        const int ny = TruncateToInt(pGlyph->GetRealY() + 0.5);
        double x = pGlyph->GetRealX();
        double y = pGlyph->GetRealY();
        // Replays the steps on copies of the real position. At speed 0.5 and target 10, a glyph at
        // 9.0 fails at once because 9.5 rounds to 10, while one at 9.6 keeps its 10 throughout.
        for (unsigned i = 0; i < nSteps; ++i) {
            const double dx = dSpeed * (px - x);
            const double dy = dSpeed * (py - y);
            if (x + dx == x && y + dy == y)
                break;  // at rest from here on
            x += dx;
            y += dy;
            if (TruncateToInt(x + 0.5) != nx || TruncateToInt(y + 0.5) != ny)
                return false;
        }
        px = nx;
        py = ny;
    }
    return true;
}

void CClockElement::Place(CCanvas* pDC, const CInkMargins& ink, CDamage* pChanged)
{
    m_pPlaceFont = ink.font;
    for (auto& pGlyph : m_pGlyphs) {
        const CRect before = pGlyph->GetInkRect(ink);
        const std::string* pShown = pGlyph->GetShown();
        const COLORREF crShown = pGlyph->GetShownColour();
        int dy = GetY(pGlyph.get());
        int dx = GetX(pGlyph.get());
        pGlyph->Offset(dx, dy);
        PlaceGlyph(pDC, pGlyph.get());
        if (pChanged) {
            const CRect after = pGlyph->GetInkRect(ink);
            if (pShown != pGlyph->GetShown() || crShown != pGlyph->GetShownColour() || !(before == after)) {
                pChanged->Add(before);
                pChanged->Add(after);
            }
        }
    }
}

void CClockElement::Paint(CCanvas* pDC, const CInkMargins& ink, const RECT* pClip)
{
    // CLR_INVALID in crOld means nothing has been drawn yet: the context's colour is saved at the
    // first glyph drawn and left alone when there is none.
    COLORREF crOld = CLR_INVALID;
    COLORREF crNow = CLR_INVALID;
    for (auto& pGlyph : m_pGlyphs) {
        if (!pGlyph->GetShown())
            continue;
        RECT overlap;
        const CRect inked = pGlyph->GetInkRect(ink);
        if (pClip && !::IntersectRect(&overlap, &inked, pClip))
            continue;
        if (crOld == CLR_INVALID)
            crOld = pDC->SetTextColor(pGlyph->GetShownColour());
        else if (crNow != pGlyph->GetShownColour())
            pDC->SetTextColor(pGlyph->GetShownColour());
        crNow = pGlyph->GetShownColour();
        pGlyph->DrawShown(pDC, pClip != nullptr);
    }
    if (crOld != CLR_INVALID)
        pDC->SetTextColor(crOld);
}

void CClockElement::PlaceGlyph(CCanvas* pDC, CClockGlyph* pGlyph)
{
    pGlyph->SetShownColour(m_crColour);
    pGlyph->Measure(pDC, pGlyph->GetText(), m_pPlaceFont);
}

CRect CClockElement::GetInkBounds(const CInkMargins& ink) const
{
    CRect r;
    for (const auto& pGlyph : m_pGlyphs) {
        const CRect inked = pGlyph->GetInkRect(ink);
        ::UnionRect(&r, &r, &inked);
    }
    return r;
}

void CClockElement::RemoveAllGlyphs()
{
    m_pGlyphs.clear();
    // Lets CClockFace::Step notice that the glyphs it measured earlier are gone.
    ++m_nGeneration;
}
