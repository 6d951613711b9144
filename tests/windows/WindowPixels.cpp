/*
 * The constructor copies the client area once, row by row, into a vector, and every query reads
 * that copy, so later drawing shows only in a new object. Rectangles are clipped before they are
 * counted. FillClient works on the window itself and touches no capture.
 */
#include "WindowPixels.h"
#include "support/Canvas.h"

#include <algorithm>

WindowPixels::WindowPixels(HWND hWnd)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    // A client rectangle starts at 0,0, so right and bottom are the size.
    m_width = rc.right;
    m_height = rc.bottom;
    if (m_width <= 0 || m_height <= 0)
        return;
    Canvas canvas(m_width, m_height, RGB(0, 0, 0));
    HDC window = ::GetDC(hWnd);
    canvas.CopyFrom(window);
    ::ReleaseDC(hWnd, window);
    m_pixels.reserve(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            m_pixels.push_back(canvas.At(x, y));
}

COLORREF WindowPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // Rows lie end to end: with a width of 100, pixel (3, 2) is entry 203.
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

RECT WindowPixels::Clip(const RECT& rc) const
{
    // A rectangle wholly outside comes back inverted, such as left 120 and right 100; Count's
    // loops then never run and Area gives 0.
    return RECT{std::max(0L, static_cast<LONG>(rc.left)), std::max(0L, static_cast<LONG>(rc.top)),
                std::min(static_cast<LONG>(m_width), static_cast<LONG>(rc.right)),
                std::min(static_cast<LONG>(m_height), static_cast<LONG>(rc.bottom))};
}

int WindowPixels::Count(const RECT& rc, COLORREF cr) const
{
    RECT c = Clip(rc);
    int n = 0;
    for (LONG y = c.top; y < c.bottom; ++y)
        for (LONG x = c.left; x < c.right; ++x)
            n += At(x, y) == cr;
    return n;
}

int WindowPixels::Count(COLORREF cr) const { return Count(RECT{0, 0, m_width, m_height}, cr); }

int WindowPixels::Area(const RECT& rc) const
{
    RECT c = Clip(rc);
    return c.right > c.left && c.bottom > c.top ? (c.right - c.left) * (c.bottom - c.top) : 0;
}

int WindowPixels::CountWhere(const std::function<bool(COLORREF)>& test) const
{
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += test(At(x, y));
    return n;
}

// GDI batches its drawing, so the flush makes sure the colour has been drawn before the function
// returns.
void FillClient(HWND hWnd, COLORREF cr)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    HDC dc = ::GetDC(hWnd);
    HBRUSH brush = ::CreateSolidBrush(cr);
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
    ::GdiFlush();
    ::ReleaseDC(hWnd, dc);
}
