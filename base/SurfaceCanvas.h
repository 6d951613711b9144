#pragma once
#include "base/Canvas.h"
#include "base/Types.h"

// A canvas over a surface of our own (an X pixmap, an HTML canvas) that keeps
// what a GDI context would keep for it: the text colour, the surface's size
// and the frame's clip.
class CSurfaceCanvas : public CCanvas {
public:
    COLORREF SetTextColor(COLORREF cr) override
    {
        const COLORREF old = m_crText;
        m_crText = cr;
        return old;
    }
    COLORREF GetTextColor() const override { return m_crText; }
    bool GetClip(RECT* rc) const override
    {
        *rc = m_rcClip;
        return true;
    }
    CSize GetSize() const { return m_size; }

protected:
    // The part of rc on the surface; false when there is none.
    bool OnSurface(const RECT& rc, CRect* pPart) const
    {
        const CRect all(0, 0, m_size.cx, m_size.cy);
        return ::IntersectRect(pPart, &rc, &all) != FALSE;
    }

    COLORREF m_crText = 0;
    CSize m_size;
    CRect m_rcClip;
};
