/*
 * Draws into a 32-bit memory bitmap through GDI and reads the result back as raw pixels. The
 * window constructor builds the same bitmap and then copies the client area into it. Direct reads
 * flush GDI first, because batched drawing may not have reached the bits yet. Counts and bounds
 * are built on At, which checks the range of every coordinate. Without a bitmap m_pBits stays
 * null, and At answers CLR_INVALID while SamePixels and SaveBitmap answer false.
 */
#include "support/Canvas.h"

#include <algorithm>

namespace {
RECT ClientRect(HWND hWnd)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return rc;
}
}  // namespace

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height) { Create(fill); }

// When GetClientRect fails, the zeroed rectangle gives a 0 by 0 canvas without bits, and the copy
// is skipped.
Canvas::Canvas(HWND hWnd)
    : m_width(std::max(0L, ClientRect(hWnd).right)), m_height(std::max(0L, ClientRect(hWnd).bottom))
{
    Create(RGB(0, 0, 0));
    if (m_pBits) {
        WindowDC window(hWnd);
        CopyFrom(window);
    }
}

void Canvas::Create(COLORREF fill)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = m_width;
    // A negative height orders the rows from the top down, so pixel (x, y) lies at index y * width
    // + x.
    bi.bmiHeader.biHeight = -m_height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc.CreateCompatibleDC(nullptr);
    if (m_width > 0 && m_height > 0 &&
        m_bitmap.AttachOwned(::CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0))) {
        m_pBits = static_cast<uint32_t*>(bits);
        m_selected.Select(m_dc, m_bitmap.GetSafeHandle());
    }
    Fill(fill);
}

bool Canvas::SamePixels(const Canvas& other) const
{
    if (!m_pBits || !other.m_pBits || m_width != other.m_width || m_height != other.m_height)
        return false;
    ::GdiFlush();
    // Only the colour: the fourth byte of a pixel is not part of it.
    const size_t n = static_cast<size_t>(m_width) * m_height;
    for (size_t i = 0; i < n; ++i)
        if ((m_pBits[i] ^ other.m_pBits[i]) & 0xFFFFFF)
            return false;
    return true;
}

COLORREF Canvas::At(int x, int y) const
{
    if (!m_pBits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    ::GdiFlush();
    uint32_t v = m_pBits[static_cast<size_t>(y) * m_width + x];
    // The bitmap holds 0xRRGGBB but COLORREF keeps red in the lowest byte: 0x112233 comes back as
    // 0x332211.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

BOOL Canvas::CopyFrom(HDC hSource) { return ::BitBlt(m_dc, 0, 0, m_width, m_height, hSource, 0, 0, SRCCOPY); }

void Canvas::Fill(COLORREF cr)
{
    RECT rc{0, 0, m_width, m_height};
    m_dc.FillSolidRect(&rc, cr);
}

CRect Canvas::Clip(const RECT& rc) const
{
    // A rectangle outside the canvas comes out inverted: left 300 on a canvas 200 wide gives left
    // 300, right 200. The loops of Count then do not run.
    return CRect(std::max<int>(rc.left, 0), std::max<int>(rc.top, 0), std::min<int>(rc.right, m_width),
                 std::min<int>(rc.bottom, m_height));
}

int Canvas::Count(const RECT& rc, COLORREF cr) const
{
    CRect c = Clip(rc);
    int n = 0;
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x)
            n += At(x, y) == cr;
    return n;
}

int Canvas::Count(COLORREF cr) const { return Count(RECT{0, 0, m_width, m_height}, cr); }

int Canvas::Area(const RECT& rc) const
{
    CRect c = Clip(rc);
    // Each side is clamped by itself, since two negative sides would multiply to a positive area.
    return std::max(0, c.Width()) * std::max(0, c.Height());
}

int Canvas::CountOther(const RECT& rc, COLORREF cr) const { return Area(rc) - Count(rc, cr); }

int Canvas::CountWhere(const std::function<bool(COLORREF)>& test) const
{
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += test(At(x, y));
    return n;
}

CRect Canvas::BoundsOfOther(COLORREF cr) const
{
    CRect r;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != cr) {
                // UnionRect ignores an empty rectangle, so the first pixel found becomes the
                // bounds instead of stretching them from the origin.
                RECT px{x, y, x + 1, y + 1};
                ::UnionRect(&r, &r, &px);
            }
    return r;
}

void FillClient(HWND hWnd, COLORREF cr)
{
    RECT rc = ClientRect(hWnd);
    WindowDC dc(hWnd);
    CBrush brush(cr);
    ::FillRect(dc, &rc, brush);
    ::GdiFlush();
}

bool Canvas::SaveBitmap(const std::string& path) const
{
    if (!m_pBits)
        return false;
    ::GdiFlush();
    const DWORD size = static_cast<DWORD>(m_width) * m_height * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    info.biSize = sizeof info;
    info.biWidth = m_width;
    info.biHeight = -m_height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0, total = 0;
    // A write runs only if the one before it succeeded. The comma expressions add up the bytes and
    // yield true, and the total then exposes a short write.
    bool ok = ::WriteFile(h, &file, sizeof file, &written, nullptr) && (total += written, true) &&
              ::WriteFile(h, &info, sizeof info, &written, nullptr) && (total += written, true) &&
              ::WriteFile(h, m_pBits, size, &written, nullptr) && (total += written, true);
    ::CloseHandle(h);
    return ok && total == file.bfSize;
}
