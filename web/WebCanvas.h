#pragma once
#include <memory>

#include "base/SurfaceCanvas.h"

// The clock's canvas in a browser: the page's 2D context, which keeps its
// pixels between frames; text in any font the browser has, by CSS name.
class CWebCanvas : public CSurfaceCanvas {
public:
    // The record's font at a device pixel height: its face ("System" and
    // none stand for the browser's sans-serif), weight and slant.
    void SetFont(const LOGFONTA& lf, int nPixelHeight);
    // A canvas of the window's size in device pixels, all black.
    void Resize(int cx, int cy);
    // Starts a frame: drawing is clipped to the area, which is filled black.
    void Begin(const RECT& rcArea);
    // Ends the frame's clip.
    void End();

    void FillSolidRect(LPCRECT rc, COLORREF cr) override;
    CSize MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout) override;
    void DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout) override;
    const void* GetFontKey() const override { return m_pFontKey.get(); }
    CInkMargins GetInkMargins() const override;


private:
    COLORREF m_crFill = CLR_INVALID;  // the context's fill style, as last set
    bool m_bClipped = false;
    int m_nAscent = 0;
    int m_nDescent = 0;
    // A new one for each font, so that a font is never taken for the last.
    std::unique_ptr<int> m_pFontKey;
};
