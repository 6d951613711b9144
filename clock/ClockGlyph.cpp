#include "clock/ClockGlyph.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Numeric.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"

namespace {

// The text's ink stays within its measured size of the rectangle (overhangs,
// slants and turned fonts included); beyond that nothing of it can show.
bool CanReachCanvas(CDC* pDC, const CRect& rcText, int w, int h)
{
    RECT clip{};
    if (pDC->GetClipBox(&clip) == ERROR)
        return true;
    const int64_t reach = static_cast<int64_t>(w) + h;
    const bool reachesX = (rcText.right + reach > clip.left) && (rcText.left - reach < clip.right);
    const bool reachesY = (rcText.bottom + reach > clip.top) && (rcText.top - reach < clip.bottom);
    return reachesX && reachesY;
}

bool IsPlainText(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E || c == '&')
            return false;
    return !text.empty();
}

// DrawText's own placing of one line centred in rc from its top, unclipped.
void WriteText(CDC* pDC, const std::string& text, const std::wstring* pWide, const RECT& rc, int cxPlain)
{
    if (pWide) {
        CRect rcText = rc;
        pDC->DrawText(*pWide, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
        return;
    }
    if (cxPlain < 0) {
        CRect rcText = rc;
        pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
        return;
    }
    const int64_t x = (int64_t{rc.left} + rc.right - cxPlain) / 2;
    pDC->TextOut(SaturateToInt(x), rc.top, text);
}

// The rasteriser makes a glyph's whole bitmap, turned with the font, however
// little of it is on the canvas, and keeps every one it made: past this
// size (the box's width plus height), in the square of it, a frame of a
// long text took seconds and the process a gigabyte. Larger glyphs are
// drawn as their outlines, filled only where the canvas is; every size the
// font chooser lists stays far below it.
constexpr int64_t kMaxRasterSpan = 768;

bool IsHuge(const RECT& rc) { return int64_t{rc.right} - rc.left + (int64_t{rc.bottom} - rc.top) > kMaxRasterSpan; }

bool HasOutlines(HDC hdc)
{
    TEXTMETRICA tm{};
    return ::GetTextMetricsA(hdc, &tm) && (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
}

void DrawMeasured(CDC* pDC, const std::string& text, const std::wstring* pWide, const RECT& rc, int cxPlain)
{
    HDC hdc = pDC->GetSafeHdc();
    if (!IsHuge(rc)) {
        WriteText(pDC, text, pWide, rc, cxPlain);
        return;
    }
    // A bitmap font that large would be scaled as one bitmap the size of the
    // glyph: an outline font of the same size and angle is drawn instead, or
    // nothing when there is none.
    CFont twin;
    CScopedSelect twinSelected;
    if (!HasOutlines(hdc)) {
        LOGFONTA lf{};
        HGDIOBJ current = ::GetCurrentObject(hdc, OBJ_FONT);
        if (!current || ::GetObjectA(current, sizeof lf, &lf) != sizeof lf)
            return;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lf.lfFaceName[0] = '\0';
        if (!twin.AttachOwned(::CreateFontIndirectA(&lf)))
            return;
        twinSelected.Select(hdc, twin.GetSafeHandle());
        if (!HasOutlines(hdc))
            return;
    }
    if (!::BeginPath(hdc)) {
        WriteText(pDC, text, pWide, rc, cxPlain);
        return;
    }
    WriteText(pDC, text, pWide, rc, cxPlain);
    if (!::EndPath(hdc)) {
        ::AbortPath(hdc);
        return;
    }
    // In the text colour, with no edge of its own, overlapping contours
    // solid as the rasteriser fills them. The 9x line has no brush of the
    // context's own colour.
    const COLORREF colour = pDC->GetTextColor();
    CBrush own;
    HGDIOBJ hBrush = ::GetStockObject(DC_BRUSH);
    if (hBrush)
        ::SetDCBrushColor(hdc, colour);
    else if (own.CreateSolidBrush(colour))
        hBrush = own.GetSafeHandle();
    CScopedSelect brush(hdc, hBrush);
    CScopedSelect pen(hdc, ::GetStockObject(NULL_PEN));
    const int mode = ::SetPolyFillMode(hdc, WINDING);
    ::FillPath(hdc);
    ::SetPolyFillMode(hdc, mode);
}

}  // namespace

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

void CClockGlyph::DrawShown(CDC* pDC, bool bReachChecked) const
{
    if (m_pShown && (bReachChecked || CanReachCanvas(pDC, m_rcDrawn, m_rcDrawn.Width(), m_rcDrawn.Height())))
        DrawMeasured(pDC, *m_pShown, GetWideOf(m_pShown), m_rcDrawn, m_cxPlain);
}

CRect CClockGlyph::GetInkRect(const CInkMargins& ink) const
{
    if (!m_pShown)
        return CRect();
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

void MeasureGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::string& text)
{
    CRect rc;
    const std::wstring* pWide = pGlyph->GetWideOf(&text);
    const bool plain = !pWide && IsPlainText(text);
    if (pWide) {
        pDC->DrawText(*pWide, &rc, DT_CALCRECT);
    } else if (plain) {
        CSize size = pDC->GetTextExtent(text);
        rc = CRect(0, 0, size.cx, size.cy);
    } else {
        pDC->DrawText(text, &rc, DT_CALCRECT);
    }
    pGlyph->m_cxPlain = plain ? rc.Width() : -1;
    int a = rc.Width() / 2;
    int b = rc.Height() / 2;
    pGlyph->m_rcDrawn = CRect(SaturatingAdd(pGlyph->m_nX, -a), SaturatingAdd(pGlyph->m_nY, -b),
                              SaturatingAdd(pGlyph->m_nX, a), SaturatingAdd(pGlyph->m_nY, b));
    // Only the glyph's own texts are remembered: a caller's may not outlive it.
    pGlyph->m_pShown = &text == &pGlyph->m_strText || &text == pGlyph->GetAltText() ? &text : nullptr;
}

void DrawGlyphText(CDC* pDC, CClockGlyph* pGlyph, const std::string& text)
{
    MeasureGlyphText(pDC, pGlyph, text);
    // Absurd stored sizes and speeds put glyphs near the ends of the integer
    // range, where the platform's text output spins; a glyph that cannot
    // reach the canvas is measured and recorded, but not drawn.
    if (CanReachCanvas(pDC, pGlyph->m_rcDrawn, pGlyph->m_rcDrawn.Width(), pGlyph->m_rcDrawn.Height()))
        DrawMeasured(pDC, text, pGlyph->GetWideOf(&text), pGlyph->m_rcDrawn, pGlyph->m_cxPlain);
}
