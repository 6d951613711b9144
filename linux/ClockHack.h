#pragma once
#include <X11/Xlib.h>
#include <csignal>
#include <memory>

#include "clock/ClockView.h"
#include "linux/FpsOverlay.h"
#include "linux/XftCanvas.h"

class CClockSettings;

// The clock in an X window: on the frames' beat (50 ms unless set) the face takes one step
// toward the pointer (the window's centre while the pointer is elsewhere)
// and the pixels it changed are redrawn on the kept canvas and shown; frames
// that would change nothing are slept through.
class CClockHack {
public:
    CClockHack(Display* pDisplay, Window window, const CClockSettings& settings);
    CClockHack(const CClockHack&) = delete;
    CClockHack& operator=(const CClockHack&) = delete;

    // False when the window could not be read or drawn on.
    bool IsReady() const { return m_bReady; }
    // Microseconds from one frame's start to the next's.
    void SetDelay(long us) { m_nDelayUs = us; }
    // The frame rate shown in the window's corner, as every hack's -fps shows it.
    void ShowFps(bool bShow);

    // The frame at the tick count (ms); false when the window has no area.
    bool Frame(DWORD dwNow);
    // After a frame: the milliseconds until the next one that can show
    // anything new, the pointer staying where it is.
    DWORD NextFrameIn() const;
    // Frames until *pStop is set (by a signal) or the window goes.
    void Run(const volatile std::sig_atomic_t* pStop);
    // The window's events: a repaint after exposure, the close of an own window.
    bool HandleEvents();

    Atom m_atomDelete = 0;  // set when the window is the hack's own

private:
    Display* m_pDisplay;
    Window m_window;
    CXftCanvas m_canvas;
    std::unique_ptr<CClockView> m_pView;
    CSize m_size;  // the window's, as its last configuration gave it
    bool m_bExposed = true;
    unsigned m_nRestFrames = 1;  // frames from the last step to the next drawn one
    bool m_bReady = false;
    long m_nDelayUs = CClockView::kFramePeriod * 1000;
    std::unique_ptr<CFpsOverlay> m_pFps;

    // The face's target from the pointer: true when it changed.
    bool FollowPointer();
};
