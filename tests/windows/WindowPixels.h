#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// A copy of a window's client area as the screen shows it, read back through
// the window's own device context.
class WindowPixels {
public:
    explicit WindowPixels(HWND hWnd);
    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // Pixels of rc (clipped to the capture) that are exactly cr.
    int Count(const RECT& rc, COLORREF cr) const;
    int Count(COLORREF cr) const;
    int Area(const RECT& rc) const;
    // Pixels of the whole capture for which the test holds.
    int CountWhere(const std::function<bool(COLORREF)>& test) const;

private:
    RECT Clip(const RECT& rc) const;
    std::vector<COLORREF> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// Fills the window's client area with one colour, bypassing its painting.
void FillClient(HWND hWnd, COLORREF cr);
