#pragma once
#include <windows.h>

#include <string>

#include "base/Canvas.h"

class CDC;

// The clock's canvas on a GDI context it borrows. Plain text (printable
// ASCII without the prefix mark) is measured by its extent and drawn by
// TextOut where DrawText would centre it: the same pixels for a third of the
// work, DrawText laying out what no line break, tab, prefix or code page can
// change. Text larger than the rasteriser can afford is drawn as outlines.
class CGdiCanvas : public CCanvas {
public:
    explicit CGdiCanvas(CDC& dc) : m_dc(dc) {}
    CGdiCanvas(const CGdiCanvas&) = delete;
    CGdiCanvas& operator=(const CGdiCanvas&) = delete;

    COLORREF SetTextColor(COLORREF cr) override;
    COLORREF GetTextColor() const override;
    bool GetClip(RECT* rc) const override;
    void FillSolidRect(LPCRECT rc, COLORREF cr) override;
    CSize MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout) override;
    void DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout) override;
    const void* GetFontKey() const override;
    // The font's own bounding box for outlines, the cell for bitmaps, the
    // slant of italics; turned text turns that about its drawing point.
    CInkMargins GetInkMargins() const override;

    // Glyphs this canvas drew as outlines: each costs a share of a core that
    // the rasteriser's kept bitmaps would not.
    unsigned long GetOutlinedCount() const { return m_nOutlined; }

private:
    CDC& m_dc;
    unsigned long m_nOutlined = 0;
};
