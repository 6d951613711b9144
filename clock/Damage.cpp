#include "clock/Damage.h"

#include <limits>

namespace {

// In double: a glyph placed by stored values may reach across the whole
// range of coordinates, whose area no integer holds.
double Area(const RECT& rc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return 0;
    return (static_cast<double>(rc.right) - rc.left) * (static_cast<double>(rc.bottom) - rc.top);
}

RECT Union(const RECT& a, const RECT& b)
{
    RECT r;
    ::UnionRect(&r, &a, &b);
    return r;
}

// What painting the two as one box costs over painting them apart.
double MergeCost(const RECT& a, const RECT& b)
{
    return Area(Union(a, b)) - Area(a) - Area(b) - static_cast<double>(CDamage::kPassCost);
}

}  // namespace

void CDamage::Add(const RECT& rc)
{
    if (::IsRectEmpty(&rc))
        return;
    Insert(rc);
}

void CDamage::Add(const CDamage& other)
{
    for (size_t i = 0; i < other.m_nCount; ++i)
        Insert(other.m_rects[i]);
}

void CDamage::Insert(RECT rc)
{
    // A rectangle that merges cheaply joins one already there; the merged
    // one may then join another, and so on until none does.
    for (;;) {
        size_t best = m_nCount;
        for (size_t i = 0; i < m_nCount && best == m_nCount; ++i)
            if (MergeCost(m_rects[i], rc) <= 0)
                best = i;
        if (best == m_nCount)
            break;
        rc = Union(rc, m_rects[best]);
        m_rects[best] = m_rects[--m_nCount];
    }
    if (m_nCount < kMaxRects) {
        m_rects[m_nCount++] = rc;
        return;
    }
    // Full: the new one joins the rectangle it grows least.
    size_t best = 0;
    double least = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_nCount; ++i) {
        const double cost = MergeCost(m_rects[i], rc);
        if (cost < least) {
            least = cost;
            best = i;
        }
    }
    rc = Union(rc, m_rects[best]);
    m_rects[best] = m_rects[--m_nCount];
    Insert(rc);
}

CRect CDamage::GetBounds() const
{
    CRect r;
    for (size_t i = 0; i < m_nCount; ++i)
        ::UnionRect(&r, &r, &m_rects[i]);
    return r;
}

void CDamage::ClipTo(const RECT& rcArea)
{
    size_t n = 0;
    for (size_t i = 0; i < m_nCount; ++i) {
        RECT r;
        if (::IntersectRect(&r, &m_rects[i], &rcArea))
            m_rects[n++] = r;
    }
    m_nCount = n;
}

void CDamage::Simplify()
{
    if (m_nCount < 2)
        return;
    double pieces = 0;
    for (size_t i = 0; i < m_nCount; ++i)
        pieces += Area(m_rects[i]) + static_cast<double>(kPassCost);
    const CRect bounds = GetBounds();
    if (Area(bounds) + kPassCost <= pieces) {
        m_rects[0] = bounds;
        m_nCount = 1;
    }
}
