#include "clock/ClockElement.h"

#include "framework/Numeric.h"
#include "framework/DC.h"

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
    COLORREF crOld = pDC->SetTextColor(m_crColour);
    for (auto& pGlyph : m_pGlyphs) {
        int dy = GetY(pGlyph.get());
        int dx = GetX(pGlyph.get());
        pGlyph->m_nY = SaturatingAdd(pGlyph->m_nY, dy);
        pGlyph->m_nX = SaturatingAdd(pGlyph->m_nX, dx);
        DrawGlyph(pDC, pGlyph.get());
    }
    pDC->SetTextColor(crOld);
}

void CClockElement::DrawGlyph(CDC* pDC, CClockGlyph* pGlyph) { pGlyph->Draw(pDC); }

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

void CClockElement::RemoveAllGlyphs() { m_pGlyphs.clear(); }
