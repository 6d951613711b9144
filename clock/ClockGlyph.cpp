#include "clock/ClockGlyph.h"

#include <utility>

#include "framework/Numeric.h"
#include "framework/DC.h"
#include "framework/Unicode.h"

CClockGlyph::CClockGlyph(int nIndex, std::string strText) : m_strText(std::move(strText)), m_nIndex(nIndex) {}

CClockGlyph::~CClockGlyph() = default;

void CClockGlyph::Draw(CDC* pDC) { DrawGlyphText(pDC, this, m_strText); }

void CClockGlyph::GetRect(RECT* pRect) const { *pRect = m_rcDrawn; }

void CClockGlyph::MoveBy(double dx, double dy)
{
    m_dX += dx;
    m_dY += dy;
    m_nY = TruncateToInt(m_dY + 0.5);
    m_nX = TruncateToInt(m_dX + 0.5);
}

CFlipGlyph::CFlipGlyph(int nIndex, std::string strText, std::string strAltText)
    : CClockGlyph(nIndex, std::move(strText)), m_strAltText(std::move(strAltText))
{
}

CFlipGlyph::~CFlipGlyph() = default;

void CFlipGlyph::DrawAltText(CDC* pDC) { DrawGlyphText(pDC, this, m_strAltText); }

CWideFlipGlyph::CWideFlipGlyph(int nIndex, std::wstring strText, std::wstring strAltText)
    : CFlipGlyph(nIndex, Utf8FromWide(strText), Utf8FromWide(strAltText)), m_strTextW(std::move(strText)),
      m_strAltTextW(std::move(strAltText))
{
}

void CWideFlipGlyph::Draw(CDC* pDC) { DrawGlyphText(pDC, this, m_strTextW); }

void CWideFlipGlyph::DrawAltText(CDC* pDC) { DrawGlyphText(pDC, this, m_strAltTextW); }

void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::string& text)
{
    CRect rc;
    pDC->DrawText(text, &rc, DT_CALCRECT);
    int a = rc.Width() / 2;
    int b = rc.Height() / 2;
    pGlyph->m_rcDrawn = CRect(SaturatingAdd(pGlyph->m_nX, -a), SaturatingAdd(pGlyph->m_nY, -b),
                              SaturatingAdd(pGlyph->m_nX, a), SaturatingAdd(pGlyph->m_nY, b));
    CRect rcText = pGlyph->m_rcDrawn;
    pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
}

// The same through the UTF-16 text functions.
void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::wstring& text)
{
    CRect rc;
    pDC->DrawText(text, &rc, DT_CALCRECT);
    int a = rc.Width() / 2;
    int b = rc.Height() / 2;
    pGlyph->m_rcDrawn = CRect(SaturatingAdd(pGlyph->m_nX, -a), SaturatingAdd(pGlyph->m_nY, -b),
                              SaturatingAdd(pGlyph->m_nX, a), SaturatingAdd(pGlyph->m_nY, b));
    CRect rcText = pGlyph->m_rcDrawn;
    pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
}
