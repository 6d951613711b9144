#include "clock/ClockGlyph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/Numeric.h"
#include "framework/Unicode.h"

namespace {

// The text's ink stays within its measured size of the rectangle (overhangs,
// slants and turned fonts included); beyond that nothing of it can show.
bool CanReachCanvas(CCanvas* pDC, const CRect& rcText, int w, int h)
{
    RECT clip{};
    if (!pDC->GetClip(&clip))
        return true;
    const int64_t reach = static_cast<int64_t>(w) + h;
    const bool reachesX = (rcText.right + reach > clip.left) && (rcText.left - reach < clip.right);
    const bool reachesY = (rcText.bottom + reach > clip.top) && (rcText.top - reach < clip.bottom);
    return reachesX && reachesY;
}

// The bounds of the box grown by the margins, turned about its top-left
// corner by the margins' angle (counter-clockwise on a screen whose y grows
// downward), with a pixel each side for the rasteriser's rounding.
CRect TurnedBounds(const CRect& rc, const CInkMargins& ink)
{
    const double x0 = -static_cast<double>(ink.left), x1 = static_cast<double>(rc.Width()) + ink.right;
    const double y0 = -static_cast<double>(ink.top), y1 = static_cast<double>(rc.Height()) + ink.bottom;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            const double tx = x * ink.cosAngle + y * ink.sinAngle;
            const double ty = -x * ink.sinAngle + y * ink.cosAngle;
            left = first ? tx : std::min(left, tx);
            right = first ? tx : std::max(right, tx);
            top = first ? ty : std::min(top, ty);
            bottom = first ? ty : std::max(bottom, ty);
            first = false;
        }
    auto at = [](LONG origin, double d, int slack) {
        const double v = std::clamp(static_cast<double>(origin) + d + slack, -double{CInkMargins::kUnbounded},
                                    double{CInkMargins::kUnbounded});
        return static_cast<LONG>(slack < 0 ? std::floor(v) : std::ceil(v));
    };
    return CRect(at(rc.left, left, -2), at(rc.top, top, -2), at(rc.left, right, 2), at(rc.top, bottom, 2));
}

}  // namespace

CClockGlyph::CClockGlyph(int nIndex, std::string strText) : m_strText(std::move(strText)), m_nIndex(nIndex) {}

CClockGlyph::~CClockGlyph() = default;

void CClockGlyph::GetRect(RECT* pRect) const { *pRect = m_rcDrawn; }

void CClockGlyph::MoveBy(double dx, double dy)
{
    m_dX += dx;
    m_dY += dy;
    m_nY = TruncateToInt(m_dY + 0.5);
    m_nX = TruncateToInt(m_dX + 0.5);
}

void CClockGlyph::Offset(int dx, int dy)
{
    m_nY = SaturatingAdd(m_nY, dy);
    m_nX = SaturatingAdd(m_nX, dx);
}

CFlipGlyph::CFlipGlyph(int nIndex, std::string strText, std::string strAltText)
    : CClockGlyph(nIndex, std::move(strText)), m_strAltText(std::move(strAltText))
{
}

CFlipGlyph::~CFlipGlyph() = default;

CWideFlipGlyph::CWideFlipGlyph(int nIndex, std::wstring strText, std::wstring strAltText)
    : CFlipGlyph(nIndex, Utf8FromWide(strText), Utf8FromWide(strAltText)),
      m_strTextW(std::move(strText)),
      m_strAltTextW(std::move(strAltText))
{
}

const std::wstring* CWideFlipGlyph::GetWideOf(const std::string* pText) const
{
    return pText == &m_strText ? &m_strTextW : pText == &m_strAltText ? &m_strAltTextW : nullptr;
}

void CClockGlyph::DrawShown(CCanvas* pDC, bool bReachChecked) const
{
    if (m_pShown && (bReachChecked || CanReachCanvas(pDC, m_rcDrawn, m_rcDrawn.Width(), m_rcDrawn.Height())))
        pDC->DrawMeasuredText(*m_pShown, GetWideOf(m_pShown), m_rcDrawn, m_cxPlain);
}

CRect CClockGlyph::GetInkRect(const CInkMargins& ink) const
{
    if (!m_pShown)
        return CRect();
    if (ink.turned && ink.angleKnown)
        return TurnedBounds(m_rcDrawn, ink);
    if (ink.turned) {
        // Every point of the grown box lies within its width plus height of
        // that corner, at any angle (further lines of a text included).
        const int64_t reach =
            int64_t{m_rcDrawn.Width()} + m_rcDrawn.Height() + ink.left + ink.right + ink.top + ink.bottom + 2;
        const int r = static_cast<int>(std::min<int64_t>(reach, INT_MAX));
        return CRect(SaturatingAdd(m_rcDrawn.left, -r), SaturatingAdd(m_rcDrawn.top, -r),
                     SaturatingAdd(m_rcDrawn.left, r), SaturatingAdd(m_rcDrawn.top, r));
    }
    // Never empty: a text measured as nothing may still leave a pixel.
    return CRect(SaturatingAdd(m_rcDrawn.left, -ink.left), SaturatingAdd(m_rcDrawn.top, -ink.top),
                 SaturatingAdd(m_rcDrawn.right, ink.right), SaturatingAdd(m_rcDrawn.bottom, ink.bottom));
}

void CClockGlyph::Measure(CCanvas* pDC, const std::string& text, const void* pFont)
{
    // Measuring is a call into the system for every glyph of every frame;
    // a glyph's texts keep their size while the font stays.
    const bool own = &text == &m_strText || &text == GetAltText();
    if (!own || !pFont || pFont != m_pMeasuredFont || &text != m_pMeasured) {
        m_sizeMeasured = pDC->MeasureText(text, GetWideOf(&text), &m_cxPlain);
        m_pMeasured = own ? &text : nullptr;
        m_pMeasuredFont = own ? pFont : nullptr;
    }
    const CSize size = m_sizeMeasured;
    int a = size.cx / 2;
    int b = size.cy / 2;
    m_rcDrawn = CRect(SaturatingAdd(m_nX, -a), SaturatingAdd(m_nY, -b), SaturatingAdd(m_nX, a), SaturatingAdd(m_nY, b));
    // Only the glyph's own texts are remembered: a caller's may not outlive it.
    m_pShown = &text == &m_strText || &text == GetAltText() ? &text : nullptr;
}
