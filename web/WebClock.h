#pragma once
#include <memory>

#include "clock/ClockView.h"
#include "web/WebCanvas.h"

class CClockSettings;

// The clock in a browser tab, on the frame path every front end takes: the
// page calls Frame when the last one said, while the tab is seen; each frame
// takes one step toward the target (the pointer, a wandering place when it
// has been still for a while, the window's centre when a mouse leaves) and
// paints only where pixels change, and frames that change none are slept
// through.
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
    CClockFace& GetFace() { return m_pView->Face(); }

    static constexpr int kFrameMs = CClockView::kFramePeriod;

private:
    void UseDpr(double dDpr);
    void StartWander();

    const CClockSettings& m_settings;
    CWebCanvas m_canvas;
    std::unique_ptr<CClockView> m_pView;
    CSize m_size;
    bool m_bAll = true;  // the canvas is new: all of it is to be painted
    DWORD m_dwWanderAt = 0;
    unsigned m_nPaints = 0;
};
