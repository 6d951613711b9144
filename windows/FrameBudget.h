#pragma once
#include <windows.h>

// Keeps a clock whose glyphs are too large for the rasteriser's kept bitmaps
// (drawn as outlines, every frame anew) within a small share of a core: after
// such a frame the next one is drawn only once the time it took has been
// matched many times over. Frames of every other clock are never held back.
class CFrameBudget {
public:
    // The share of a core such frames may take, with room for the timer's own.
    static constexpr double kShare = 0.06;

    // A frame drawn at this tick count would overspend.
    bool Defers(DWORD dwNow) const;
    // Around a frame's drawing, told whether it drew glyphs as outlines.
    void Begin();
    void End(DWORD dwNow, bool bOutlined);

private:
    LARGE_INTEGER m_liStart{};
    DWORD m_dwEnd = 0;   // tick count at the end of the last costly frame
    DWORD m_dwWait = 0;  // ms the next frame waits after it; 0 when none
};
