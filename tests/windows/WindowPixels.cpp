#include "WindowPixels.h"

#include <algorithm>

WindowPixels::WindowPixels(HWND hWnd)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    m_width = rc.right;
    m_height = rc.bottom;
    if (m_width <= 0 || m_height <= 0)
        return;
    m_bits.assign(static_cast<size_t>(m_width) * m_height, 0);
    HDC window = ::GetDC(hWnd);
    HDC memory = ::CreateCompatibleDC(window);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = m_width;
    bi.bmiHeader.biHeight = -m_height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, m_width, m_height, window, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::copy_n(static_cast<const uint32_t*>(bits), m_bits.size(), m_bits.begin());
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hWnd, window);
}

COLORREF WindowPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    uint32_t p = m_bits[static_cast<size_t>(y) * m_width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT WindowPixels::Clip(const RECT& rc) const
{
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
