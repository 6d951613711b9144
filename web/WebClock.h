#pragma once
#include <memory>

#include "clock/ClockFace.h"
#include "web/WebCanvas.h"

class CClockSettings;

// The clock in a browser tab: the page calls Frame every 50 ms while the tab
// is seen; each frame takes one step toward the target (the pointer, a
// wandering place when it has been still for a while, the window's centre
// when a mouse leaves) and paints only where pixels change.
class CWebClock {
public:
    // A window of cx by cy device pixels at dDpr device pixels per CSS pixel.
    CWebClock(const CClockSettings& settings, int cx, int cy, double dDpr);
    CWebClock(const CWebClock&) = delete;
    CWebClock& operator=(const CWebClock&) = delete;

    void Resize(int cx, int cy, double dDpr);
    // The pointer, in device pixels; a mouse leaving sends the clock home.
    void PointerAt(CPoint pt);
    void PointerLeft();
    // One frame; returns the milliseconds until the next one is due.
    int Frame();
    // The tab was hidden for dwHiddenMs: the steps nobody saw, unpainted.
    void Resume(DWORD dwHiddenMs);

    unsigned GetPaintCount() const { return m_nPaints; }
    CClockFace& GetFace() { return *m_pFace; }

    static constexpr int kFrameMs = 50;

private:
    void UseDpr(double dDpr);
    void StartWander();

    const CClockSettings& m_settings;
    CWebCanvas m_canvas;
    std::unique_ptr<CClockFace> m_pFace;
    CSize m_size;
    bool m_bAll = true;  // the canvas is new: all of it is to be painted
    DWORD m_dwWanderAt = 0;
    unsigned m_nPaints = 0;
};
