#include "clock/ClockGlyph.h"

#include <cstdint>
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

namespace {

// The text's ink stays within its measured size of the rectangle (overhangs,
// slants and turned fonts included); beyond that nothing of it can show.
bool CanReachCanvas(CDC* pDC, const CRect& rcText, int w, int h)
{
    RECT clip{};
    if (pDC->GetClipBox(&clip) == ERROR)
        return true;
    int64_t reach = static_cast<int64_t>(w) + h;
    return static_cast<int64_t>(rcText.right) + reach > clip.left && static_cast<int64_t>(rcText.left) - reach < clip.right &&
           static_cast<int64_t>(rcText.bottom) + reach > clip.top && static_cast<int64_t>(rcText.top) - reach < clip.bottom;
}

// Both text forms: measured, placed on the glyph's point, and drawn only
// where they can show.
template <typename Text>
void DrawGlyphTextOf(CDC* pDC, CClockGlyph* pGlyph, const Text& text)
{
    CRect rc;
    pDC->DrawText(text, &rc, DT_CALCRECT);
    int a = rc.Width() / 2;
    int b = rc.Height() / 2;
    pGlyph->m_rcDrawn = CRect(SaturatingAdd(pGlyph->m_nX, -a), SaturatingAdd(pGlyph->m_nY, -b),
                              SaturatingAdd(pGlyph->m_nX, a), SaturatingAdd(pGlyph->m_nY, b));
    // Absurd stored sizes and speeds put glyphs near the ends of the integer
    // range, where the platform's text output spins; a glyph that cannot
    // reach the canvas is measured and recorded, but not drawn.
    if (!CanReachCanvas(pDC, pGlyph->m_rcDrawn, rc.Width(), rc.Height()))
        return;
    CRect rcText = pGlyph->m_rcDrawn;
    pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
}

}  // namespace

void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::string& text) { DrawGlyphTextOf(pDC, pGlyph, text); }

// The same through the UTF-16 text functions.
void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::wstring& text) { DrawGlyphTextOf(pDC, pGlyph, text); }
