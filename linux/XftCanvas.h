#pragma once
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include "base/SurfaceCanvas.h"

// The clock's canvas on X11: a kept off-screen pixmap the size of the
// window, anti-aliased text through Xft and fontconfig, and the changed
// area of each frame copied to the window in one request.
class CXftCanvas : public CSurfaceCanvas {
public:
    CXftCanvas(Display* pDisplay, Window window);
    CXftCanvas(const CXftCanvas&) = delete;
    CXftCanvas& operator=(const CXftCanvas&) = delete;
    ~CXftCanvas() override;

    // False when the window could not be read.
    bool IsReady() const { return m_bReady; }
    // A pixmap of the window's size, all black; false when it cannot be made.
    bool Resize(int cx, int cy);
    // The font a record describes: its face (the system face stands for the
    // desktop's sans-serif), its height in pixels, weight and slant, and its
    // escapement: a turned font turns every text about the top-left corner
    // it is drawn from, as GDI turns it.
    bool SetFont(const LOGFONTA& lf);
    // Starts a frame: drawing is clipped to the area, which is filled black.
    void Begin(const RECT& rcArea);
    // Shows the area of the kept canvas in the window.
    void Present(const RECT& rcArea);

    void FillSolidRect(LPCRECT rc, COLORREF cr) override;
    CSize MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout) override;
    void DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout) override;
    const void* GetFontKey() const override { return m_pFont; }
    CInkMargins GetInkMargins() const override;

    Pixmap GetPixmap() const { return m_pixmap; }

private:
    void ReleasePixmap();
    unsigned long PixelOf(COLORREF cr) const;

    Display* m_pDisplay;
    Window m_window;
    int m_nScreen;
    Visual* m_pVisual;
    Colormap m_colormap;
    int m_nDepth;
    GC m_gc = nullptr;
    Pixmap m_pixmap = 0;
    XftDraw* m_pDraw = nullptr;
    XftFont* m_pFont = nullptr;    // upright: what texts are measured in
    XftFont* m_pTurned = nullptr;  // the same turned by the escapement, when it has one
    double m_dTurn = 0;            // radians, counter-clockwise on the screen
    bool m_bReady = false;
    XftColor m_colour{};
    bool m_bColour = false;
};
