#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/Types.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"
#include "windows/GdiCanvas.h"

// The one pixel reader of the tests: a 32-bit top-down DIB in a memory DC.
// Memory surfaces draw into it (dc(), or the clock through canvas()), resources are drawn into it (icons),
// and a window's client area is copied into it as the screen shows it.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    // A copy of the window's client area, read through its own device context.
    explicit Canvas(HWND hWnd);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC* dc() { return &m_dc; }
    CGdiCanvas* canvas() { return &m_canvas; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // CLR_INVALID outside the canvas.
    COLORREF At(int x, int y) const;
    // Both canvases hold the same pixels (the same size and every pixel alike).
    bool SamePixels(const Canvas& other) const;
    void Fill(COLORREF cr);
    // The source context's pixels from its origin, the canvas's size.
    BOOL CopyFrom(HDC hSource);
    // Pixels of rc (clipped to the canvas) that are exactly cr.
    int Count(const RECT& rc, COLORREF cr) const;
    int Count(COLORREF cr) const;
    // Pixels of rc that differ from cr.
    int CountOther(const RECT& rc, COLORREF cr) const;
    // Pixels of the whole canvas for which the test holds.
    int CountWhere(const std::function<bool(COLORREF)>& test) const;
    // Pixels of rc inside the canvas.
    int Area(const RECT& rc) const;
    // Bounds of every pixel that is not cr (empty when there is none).
    CRect BoundsOfOther(COLORREF cr) const;
    // The pixels as a 32-bit bitmap file, for pictures of what a test saw.
    bool SaveBitmap(const std::string& path) const;

private:
    void Create(COLORREF fill);
    CRect Clip(const RECT& rc) const;

    int m_width;
    int m_height;
    CDC m_dc;
    CGdiCanvas m_canvas{m_dc};
    CBitmap m_bitmap;
    CScopedSelect m_selected;  // after the bitmap: restored before it goes
    uint32_t* m_pBits = nullptr;
};

// A window's own device context for a scope: of its client area, or of the
// whole window with its frame and caption.
class WindowDC {
public:
    explicit WindowDC(HWND hWnd, bool bWholeWindow = false)
        : m_hWnd(hWnd), m_hDC(bWholeWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd))
    {
    }
    ~WindowDC()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Fills the window's client area with one colour, bypassing its painting.
void FillClient(HWND hWnd, COLORREF cr);
