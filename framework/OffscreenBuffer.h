#pragma once
#include <windows.h>

#include "base/Types.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"

// The memory context and bitmap behind a window's off-screen canvas, kept
// from one paint to the next so that a steady frame creates no GDI object;
// the bitmap grows only when a paint's area outgrows it.
class COffscreenBuffer {
public:
    COffscreenBuffer() = default;
    COffscreenBuffer(const COffscreenBuffer&) = delete;
    COffscreenBuffer& operator=(const COffscreenBuffer&) = delete;

    // The memory context, made on first use compatible with the given one.
    CDC* GetDC(CDC* pCompatible);
    // A bitmap of at least cx by cy pixels compatible with the target,
    // selected into the context; false for an area too large to keep (the
    // window's first paint) or when it cannot be made.
    bool Reserve(CDC* pTarget, int cx, int cy);
    // Keeps the font selected in the context until another is asked for (or
    // none, which puts the first one back). Selecting costs: under Wine each
    // selection of a font asks the X server's resource defaults anew.
    void UseFont(HGDIOBJ hFont);

    // Larger areas get a buffer of their own for that paint only.
    static constexpr long long kMaxPixels = 1024LL * 1024;

private:
    CDC m_dc;
    CBitmap m_bmp;
    CScopedSelect m_selected;  // restored before the bitmap and the context go
    CScopedSelect m_font;
    HGDIOBJ m_hFont = nullptr;
    CSize m_size;
};
