#pragma once
#include <string>

#include "base/Canvas.h"
#include "base/PlainTypes.h"
#include "base/Types.h"

// One numeral, letter or dot of the clock with a position of its own. The
// real position is what the animation keeps; the integer one is where it is
// drawn, with the element's offset added while drawing.
class CClockGlyph {
public:
    CClockGlyph(int nIndex, std::string strText);
    CClockGlyph(const CClockGlyph&) = delete;
    CClockGlyph& operator=(const CClockGlyph&) = delete;
    virtual ~CClockGlyph();

    virtual void GetRect(RECT* pRect) const;
    // The text shown in its place across the bottom of a left-to-right ring;
    // none for a plain glyph.
    virtual const std::string* GetAltText() const { return nullptr; }
    // The same characters in UTF-16 for one of its own texts, when it is to
    // be measured and drawn through the wide text functions; none otherwise.
    virtual const std::wstring* GetWideOf(const std::string* pText) const { return nullptr; }

    void MoveBy(double dx, double dy);
    // Adds an element's drawing offset to the integer position, saturating.
    void Offset(int dx, int dy);
    // Measures text as drawn centred on the integer position, from the top
    // of its box: the box is recorded as the drawn area and the text
    // remembered as the one to show (only the glyph's own texts, which
    // outlive it); nothing is drawn. Given the font's key, one of its own
    // texts measured in that font before is not measured again.
    void Measure(CCanvas* pDC, const std::string& text, const void* pFont = nullptr);
    // Draws the text last measured (in the context's text colour) unless it
    // cannot reach the canvas; a caller that has checked that says so.
    void DrawShown(CCanvas* pDC, bool bReachChecked = false) const;
    // The next Measure measures anew, whatever the font's key.
    void ForgetMeasure() { m_pMeasured = nullptr; }
    // The area its pixels may cover as last measured; empty before that.
    CRect GetInkRect(const CInkMargins& ink) const;

    int GetIndex() const { return m_nIndex; }
    const std::string& GetText() const { return m_strText; }
    // Where it is drawn (the integer position, with any offset added).
    CPoint GetPosition() const { return CPoint(m_nX, m_nY); }
    // The real position the animation keeps.
    double GetRealX() const { return m_dX; }
    double GetRealY() const { return m_dY; }
    // What the last placing chose to show, and in which colour.
    const std::string* GetShown() const { return m_pShown; }
    COLORREF GetShownColour() const { return m_crShown; }
    void SetShownColour(COLORREF cr) { m_crShown = cr; }

    // The tests' one way in (defined by them): positions and the drawn area.
    struct TestAccess;

protected:
    int m_nX = 0;
    int m_nY = 0;
    std::string m_strText;
    CRect m_rcDrawn;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nIndex;
    // What the last placing chose to show: the text measured (its own or the
    // alternate, never another) and its colour. None until then.
    const std::string* m_pShown = nullptr;
    COLORREF m_crShown = CLR_INVALID;
    // What the canvas measured for placing the text as measured.
    int m_cxPlain = -1;
    // The last text measured (one of its own), the font's key and the size.
    const std::string* m_pMeasured = nullptr;
    const void* m_pMeasuredFont = nullptr;
    CSize m_sizeMeasured;
};

// A glyph of a rotating ring, with the character shown in its place when the
// ring reads left to right across the bottom.
class CFlipGlyph : public CClockGlyph {
public:
    CFlipGlyph(int nIndex, std::string strText, std::string strAltText);
    ~CFlipGlyph() override;

    const std::string* GetAltText() const override { return &m_strAltText; }

protected:
    std::string m_strAltText;
};

// A flip glyph of a text in any script: one character as a reader sees it,
// measured and drawn through the system's UTF-16 text functions. The narrow
// texts hold the same characters in UTF-8.
class CWideFlipGlyph : public CFlipGlyph {
public:
    CWideFlipGlyph(int nIndex, std::wstring strText, std::wstring strAltText);

    const std::wstring* GetWideOf(const std::string* pText) const override;

private:
    std::wstring m_strTextW;
    std::wstring m_strAltTextW;
};
