#include "clock/ClockElement.h"

#include "framework/DC.h"
#include "framework/Numeric.h"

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
        pGlyph->MoveBy(dSpeed * (px - pGlyph->m_dX), dSpeed * (py - pGlyph->m_dY));
        px = pGlyph->m_nX;
        py = pGlyph->m_nY;
    }
}

void CClockElement::Draw(CDC* pDC)
{
    Place(pDC, CInkMargins{}, nullptr);
    Paint(pDC, CInkMargins{}, nullptr);
}

void CClockElement::Place(CDC* pDC, const CInkMargins& ink, CRect* pChanged)
{
    for (auto& pGlyph : m_pGlyphs) {
        const CRect before = pGlyph->GetInkRect(ink);
        const std::string* pShown = pGlyph->m_pShown;
        const COLORREF crShown = pGlyph->m_crShown;
        int dy = GetY(pGlyph.get());
        int dx = GetX(pGlyph.get());
        pGlyph->m_nY = SaturatingAdd(pGlyph->m_nY, dy);
        pGlyph->m_nX = SaturatingAdd(pGlyph->m_nX, dx);
        PlaceGlyph(pDC, pGlyph.get());
        if (pChanged) {
            const CRect after = pGlyph->GetInkRect(ink);
            if (pShown != pGlyph->m_pShown || crShown != pGlyph->m_crShown || !(before == after)) {
                ::UnionRect(pChanged, pChanged, &before);
                ::UnionRect(pChanged, pChanged, &after);
            }
        }
    }
}

void CClockElement::Paint(CDC* pDC, const CInkMargins& ink, const RECT* pClip)
{
    COLORREF crOld = CLR_INVALID;
    COLORREF crNow = CLR_INVALID;
    for (auto& pGlyph : m_pGlyphs) {
        if (!pGlyph->m_pShown)
            continue;
        RECT overlap;
        const CRect inked = pGlyph->GetInkRect(ink);
        if (pClip && !::IntersectRect(&overlap, &inked, pClip))
            continue;
        if (crOld == CLR_INVALID)
            crOld = pDC->SetTextColor(pGlyph->m_crShown);
        else if (crNow != pGlyph->m_crShown)
            pDC->SetTextColor(pGlyph->m_crShown);
        crNow = pGlyph->m_crShown;
        pGlyph->DrawShown(pDC, pClip != nullptr);
    }
    if (crOld != CLR_INVALID)
        pDC->SetTextColor(crOld);
}

void CClockElement::PlaceGlyph(CDC* pDC, CClockGlyph* pGlyph)
{
    pGlyph->m_crShown = m_crColour;
    MeasureGlyphText(pDC, pGlyph, pGlyph->m_strText);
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

void CClockElement::GetBounds(RECT* pRect) const
{
    if (m_pGlyphs.empty())
        return;
    m_pGlyphs[0]->GetRect(pRect);
    for (size_t i = 1; i < m_pGlyphs.size(); ++i) {
        RECT rc;
        m_pGlyphs[i]->GetRect(&rc);
        ::UnionRect(pRect, pRect, &rc);
    }
}

void CClockElement::RemoveAllGlyphs()
{
    m_pGlyphs.clear();
    ++m_nGeneration;
}
