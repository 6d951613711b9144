#include "support/Canvas.h"

#include <algorithm>

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc.CreateCompatibleDC(nullptr);
    m_hBitmap = ::CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<uint32_t*>(bits);
    m_hOld = ::SelectObject(m_dc, m_hBitmap);
    Fill(fill);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_hOld);
    ::DeleteObject(m_hBitmap);
}

COLORREF Canvas::At(int x, int y) const
{
    ::GdiFlush();
    uint32_t v = m_pBits[static_cast<size_t>(y) * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

BOOL Canvas::CopyFrom(HDC hSource) { return ::BitBlt(m_dc, 0, 0, m_width, m_height, hSource, 0, 0, SRCCOPY); }

void Canvas::Fill(COLORREF cr)
{
    RECT rc{0, 0, m_width, m_height};
    m_dc.FillSolidRect(&rc, cr);
}

int Canvas::Count(const RECT& rc, COLORREF cr) const
{
    int n = 0;
    for (int y = std::max<int>(rc.top, 0); y < std::min<int>(rc.bottom, m_height); ++y)
        for (int x = std::max<int>(rc.left, 0); x < std::min<int>(rc.right, m_width); ++x)
            n += At(x, y) == cr;
    return n;
}

int Canvas::CountOther(const RECT& rc, COLORREF cr) const
{
    CRect clipped(std::max<int>(rc.left, 0), std::max<int>(rc.top, 0), std::min<int>(rc.right, m_width),
                  std::min<int>(rc.bottom, m_height));
    int area = std::max(0, clipped.Width()) * std::max(0, clipped.Height());
    return area - Count(clipped, cr);
}

CRect Canvas::BoundsOfOther(COLORREF cr) const
{
    CRect r;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != cr) {
                RECT px{x, y, x + 1, y + 1};
                ::UnionRect(&r, &r, &px);
            }
    return r;
}

HFONT CreateCrispFont(int height, const char* face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}

int InkOfText(HFONT font, const std::string& text)
{
    Canvas c(200, 100, RGB(0, 0, 0));
    HGDIOBJ old = c.dc()->SelectObject(font);
    c.dc()->SetBkMode(TRANSPARENT);
    c.dc()->SetTextColor(RGB(255, 255, 255));
    RECT rc{0, 0, 200, 100};
    c.dc()->DrawText(text, &rc, DT_NOCLIP);
    c.dc()->SelectObject(old);
    return c.Count(rc, RGB(255, 255, 255));
}
