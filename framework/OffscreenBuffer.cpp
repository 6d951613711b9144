/*
 * Grows a kept bitmap on demand and tracks what is selected into its memory context. Reserve makes
 * the context through GetDC before the bitmap; UseFont selects nothing until that context exists.
 */
#include "framework/OffscreenBuffer.h"

#include <algorithm>

namespace {
// Growth in whole steps, so a clock that drifts a little does not regrow it.
constexpr int kStep = 64;
int RoundUp(int v) { return (v + kStep - 1) / kStep * kStep; }
}  // namespace

CDC* COffscreenBuffer::GetDC(CDC* pCompatible)
{
    if (!m_dc.GetSafeHdc())
        m_dc.CreateCompatibleDC(pCompatible);
    return &m_dc;
}

bool COffscreenBuffer::Reserve(CDC* pTarget, int cx, int cy)
{
    if (cx < 0 || cy < 0 || static_cast<long long>(cx) * cy > kMaxPixels)
        return false;
    if (!GetDC(pTarget)->GetSafeHdc())
        return false;
    if (m_bmp.GetSafeHandle() && cx <= m_size.cx && cy <= m_size.cy)
        return true;
    // Neither side shrinks: with 128x320 kept, a request for 200x50 makes 256x320.
    CSize size(RoundUp(std::max<int>(cx, m_size.cx)), RoundUp(std::max<int>(cy, m_size.cy)));
    // GDI does not delete a bitmap that is still selected, so the context gets its earlier one
    // back first.
    m_selected.Restore();
    m_bmp.DeleteObject();
    // If creation fails, the next attempt starts from an empty size.
    m_size = CSize();
    if (!m_bmp.CreateCompatibleBitmap(pTarget, std::max(size.cx, 1L), std::max(size.cy, 1L)))
        return false;
    m_selected.Select(m_dc, m_bmp.GetSafeHandle());
    m_size = size;
    return true;
}

void COffscreenBuffer::UseFont(HGDIOBJ hFont)
{
    if (hFont == m_hFont)
        return;
    m_font.Restore();
    m_hFont = nullptr;
    if (hFont && m_dc.GetSafeHdc()) {
        m_font.Select(m_dc, hFont);
        m_hFont = hFont;
    }
}
