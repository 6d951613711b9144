#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/PlainTypes.h"
#include "base/Types.h"
#include "clock/ClockGlyph.h"

class CCanvas;
class CDamage;

// A group of glyphs that follows a target point as a chain and draws each
// glyph at its tracked position plus the offset its geometry gives it.
class CClockElement : public CObject {
public:
    explicit CClockElement(COLORREF crColour);
    // One glyph per character when the separator is empty; otherwise one per
    // token, the separator being a set of delimiter characters.
    CClockElement(const std::string& strText, COLORREF crColour, const std::string& strSeparator);
    CClockElement(const CClockElement&) = delete;
    CClockElement& operator=(const CClockElement&) = delete;
    ~CClockElement() override;

    virtual int GetX(CClockGlyph* pGlyph) = 0;
    virtual int GetY(CClockGlyph* pGlyph) = 0;
    virtual void Track(CPoint ptTarget, double dSpeed);

    // The first half of drawing: adds each glyph's offset to its position,
    // chooses its text and colour and measures it. Where that may change
    // pixels (the glyph's ink before and after) is added to *pChanged.
    void Place(CCanvas* pDC, const CInkMargins& ink, CDamage* pChanged);
    // The second half: draws the glyphs as placed, in order, leaving out any
    // whose ink lies wholly outside *pClip.
    void Paint(CCanvas* pDC, const CInkMargins& ink, const RECT* pClip);

    void RemoveAllGlyphs();
    // The union of the glyphs' ink as last measured; empty when none is.
    CRect GetInkBounds(const CInkMargins& ink) const;
    // A Track toward the target at the speed would leave every real position
    // exactly as it is: the chain has come to rest, for good while the target
    // stays. Glyphs easing by fractions of a pixel still count as moving.
    bool IsSettled(CPoint ptTarget, double dSpeed) const;
    // The next nSteps Tracks toward the target leave every glyph's integer
    // position (where it is drawn) as it is, however the real ones ease.
    bool HoldsPlaces(CPoint ptTarget, double dSpeed, unsigned nSteps) const;

    const std::vector<std::unique_ptr<CClockGlyph>>& GetGlyphs() const { return m_pGlyphs; }
    COLORREF GetColour() const { return m_crColour; }
    // Grows whenever the glyphs are removed.
    int GetGeneration() const { return m_nGeneration; }

protected:
    std::vector<std::unique_ptr<CClockGlyph>> m_pGlyphs;
    COLORREF m_crColour;
    int m_nGeneration = 0;  // grows whenever the glyphs are removed

    // The font of the Place under way, as its margins name it.
    const void* m_pPlaceFont = nullptr;

    // Chooses what one glyph shows once Place has positioned it, and measures it.
    virtual void PlaceGlyph(CCanvas* pDC, CClockGlyph* pGlyph);
};
