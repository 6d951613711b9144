#include "web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The page's side (page/library.js): Module.canvas and its 2D context.
extern "C" {
void js_canvas_resize(int cx, int cy);
void js_canvas_font(const char* face, int px, int weight, int italic, int* ascent, int* descent);
void js_canvas_clip(int on, int x, int y, int cx, int cy);
void js_canvas_fill_style(int r, int g, int b);
void js_canvas_fill(int x, int y, int cx, int cy);
int js_canvas_measure(const char* text, int size);
void js_canvas_text(const char* text, int size, int x, int y);
}

namespace {
// Beyond this a glyph is off any canvas; the rasteriser's cost grows in the square of a size.
constexpr int64_t kMaxCoordinate = 1 << 20;
constexpr int kMaxPixelSize = 2048;
constexpr size_t kMaxText = 1 << 16;
}  // namespace

void CWebCanvas::SetFont(const LOGFONTA& lf, int nPixelHeight)
{
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    const int px = std::clamp(nPixelHeight, 1, kMaxPixelSize);
    const int weight = lf.lfWeight >= 600 ? 700 : 400;
    // Made before the last goes: the new key's address is never the old one's.
    auto key = std::make_unique<int>(px);
    js_canvas_font(face, px, weight, lf.lfItalic ? 1 : 0, &m_nAscent, &m_nDescent);
    m_pFontKey = std::move(key);
    m_crFill = CLR_INVALID;
}

void CWebCanvas::Resize(int cx, int cy)
{
    cx = std::clamp(cx, 1, 32767);
    cy = std::clamp(cy, 1, 32767);
    if (m_bClipped)
        End();
    // A canvas resized forgets its context's state: the font as well.
    js_canvas_resize(cx, cy);
    m_size = CSize(cx, cy);
    m_rcClip = CRect(0, 0, cx, cy);
    m_crFill = CLR_INVALID;
}

void CWebCanvas::Begin(const RECT& rcArea)
{
    if (m_bClipped)
        End();
    if (!OnSurface(rcArea, &m_rcClip))
        return;
    js_canvas_clip(1, m_rcClip.left, m_rcClip.top, m_rcClip.Width(), m_rcClip.Height());
    m_bClipped = true;
    FillSolidRect(&m_rcClip, 0);
}

void CWebCanvas::End()
{
    if (m_bClipped)
        js_canvas_clip(0, 0, 0, 0, 0);
    m_bClipped = false;
    m_rcClip = CRect(0, 0, m_size.cx, m_size.cy);
    m_crFill = CLR_INVALID;  // the restore brought back an older fill style
}

void CWebCanvas::FillSolidRect(LPCRECT rc, COLORREF cr)
{
    CRect r;
    if (!OnSurface(*rc, &r))
        return;
    if (m_crFill != cr)
        js_canvas_fill_style(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    m_crFill = cr;
    js_canvas_fill(r.left, r.top, r.Width(), r.Height());
}

CSize CWebCanvas::MeasureText(const std::string& text, const std::wstring*, int* pLayout)
{
    *pLayout = 0;
    if (!m_pFontKey)
        return CSize();
    const int width = text.empty() ? 0 : js_canvas_measure(text.data(), static_cast<int>(std::min(text.size(), kMaxText)));
    *pLayout = width;
    return CSize(width, m_nAscent + m_nDescent);
}

void CWebCanvas::DrawMeasuredText(const std::string& text, const std::wstring*, const RECT& rc, int nLayout)
{
    if (!m_pFontKey || text.empty())
        return;
    const int64_t x = (int64_t{rc.left} + rc.right - nLayout) / 2;
    const int64_t y = int64_t{rc.top} + m_nAscent;
    if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate || y > kMaxCoordinate)
        return;
    if (m_crFill != m_crText)
        js_canvas_fill_style(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText));
    m_crFill = m_crText;
    js_canvas_text(text.data(), static_cast<int>(std::min(text.size(), kMaxText)), static_cast<int>(x),
                   static_cast<int>(y));
}

CInkMargins CWebCanvas::GetInkMargins() const
{
    if (!m_pFontKey)
        return CInkMargins{};
    // Anti-aliased outlines overhang within a quarter of the height,
    // italics within the ascent; two pixels for the centring.
    const int height = m_nAscent + m_nDescent;
    const int slack = 2 + height / 4;
    return CInkMargins{slack + m_nDescent, slack, slack + m_nAscent, slack};
}
