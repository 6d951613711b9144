#pragma once
// The clock's drawing as it was before the window drew in two halves: each
// glyph measured and drawn in one go, the area to repaint taken from the
// boxes as drawn plus a margin. The frame-path tests hold the window's
// screen against it; the product keeps only Step, Paint and TakeDamage.
#include <string>

#include "base/Numeric.h"
#include "clock/ClockElement.h"
#include "clock/ClockFace.h"
#include "clock/ClockGlyph.h"
#include "clock/RotatingTextRing.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "support/ClockAccess.h"
#include "windows/GdiCanvas.h"

namespace reference {

// The rectangle is measured on the glyphs as last drawn, but the next paint
// draws them one step further on; the margin keeps that step (a glyph eases
// only part of the way per 50 ms frame) inside the area that is repainted.
constexpr int kUpdateMargin = 100;

// The glyph's own text centred on its integer position, from the top of its
// measured box and unclipped; the box is recorded as the glyph's drawn area.
inline void DrawGlyph(CCanvas* pDC, CClockGlyph& glyph)
{
    glyph.Measure(pDC, glyph.GetText());
    glyph.DrawShown(pDC);
}

// Every glyph placed, then drawn, with no ink margins and no clip.
inline void DrawElement(CCanvas* pDC, CClockElement& element)
{
    element.Place(pDC, CInkMargins{}, nullptr);
    element.Paint(pDC, CInkMargins{}, nullptr);
}

// One glyph of a left-to-right ring chosen, measured and drawn in its colour.
inline void DrawLeftToRight(CCanvas* pDC, CRotatingTextRing& ring, CClockGlyph& glyph)
{
    ring.PlaceLeftToRight(pDC, &glyph);
    pDC->SetTextColor(glyph.GetShownColour());
    glyph.DrawShown(pDC);
}

// Union of the glyphs' drawn areas; untouched when there are no glyphs.
inline void ElementBounds(const CClockElement& element, RECT* pRect)
{
    if (element.GetGlyphs().empty())
        return;
    element.GetGlyphs()[0]->GetRect(pRect);
    for (size_t i = 1; i < element.GetGlyphs().size(); ++i) {
        RECT rc;
        element.GetGlyphs()[i]->GetRect(&rc);
        ::UnionRect(pRect, pRect, &rc);
    }
}

// The glyphs as last drawn, grown by the margin for the next movement.
inline void FaceUpdateRect(const CClockFace& face, RECT* pRect)
{
    RECT r{};
    ElementBounds(SecondHandOf(face), &r);
    const CClockElement* others[] = {&MinuteHandOf(face), &HourHandOf(face), &RingOf(face), &NumeralsOf(face)};
    for (const CClockElement* pElement : others) {
        RECT b{};
        ElementBounds(*pElement, &b);
        ::UnionRect(&r, &r, &b);
    }
    *pRect = RECT{SaturatingAdd(r.left, -kUpdateMargin), SaturatingAdd(r.top, -kUpdateMargin),
                  SaturatingAdd(r.right, kUpdateMargin), SaturatingAdd(r.bottom, kUpdateMargin)};
}

}  // namespace reference

// The face drawn into the context as the clock window draws it: in the font
// and face colour, on a transparent background.
inline void DrawFace(CDC& dc, CClockFace& face, HGDIOBJ hFont, COLORREF crFace)
{
    CScopedSelect font(dc, hFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(crFace);
    CGdiCanvas canvas(dc);
    face.Draw(&canvas);
}

// The glyphs' texts in order, with a text between them.
inline std::string TextOf(const CClockElement& element, const char* between = "")
{
    std::string s;
    for (const auto& g : element.GetGlyphs())
        s += (s.empty() ? "" : between) + g->GetText();
    return s;
}
