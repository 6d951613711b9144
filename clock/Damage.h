#pragma once
#include <array>
#include <cstddef>

#include "base/PlainTypes.h"
#include "base/Types.h"

// Where a frame may have changed pixels, as a few rectangles instead of one
// box: a large clock's glyphs move all round a ring whose box is most of a
// monitor, while what they changed is a few glyphs' worth. Rectangles close
// enough that one pass over both costs less than two are merged.
class CDamage {
public:
    // What one more rectangle costs to paint and send, beyond its pixels,
    // counted in pixels: the context's set-up, the blit, the server's share.
    static constexpr long long kPassCost = 128 * 128;
    static constexpr size_t kMaxRects = 16;

    void Add(const RECT& rc);
    void Add(const CDamage& other);
    void Clear() { m_nCount = 0; }
    bool IsEmpty() const { return m_nCount == 0; }
    size_t GetCount() const { return m_nCount; }
    const RECT& operator[](size_t i) const { return m_rects[i]; }
    // The box around every rectangle; empty when there are none.
    CRect GetBounds() const;
    // Every rectangle cut to the area; those outside it go.
    void ClipTo(const RECT& rcArea);
    // One rectangle when sending the box costs no more than the pieces.
    void Simplify();

private:
    std::array<RECT, kMaxRects> m_rects{};
    size_t m_nCount = 0;

    void Insert(RECT rc);
};
