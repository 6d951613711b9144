#pragma once
#include <X11/Xlib.h>
#include <csignal>
#include <memory>

#include "clock/ClockFace.h"
#include "linux/FpsOverlay.h"
#include "linux/XftCanvas.h"

class CClockSettings;

// The clock in an X window: every frame (50 ms unless set) the face takes one step toward the
// pointer (the window's centre while the pointer is elsewhere) and the area
// its glyphs left and reached is redrawn on the kept canvas and shown.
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

    // False when the window has no area.
    bool Frame();
    // Frames until *pStop is set (by a signal) or the window goes.
    void Run(const volatile std::sig_atomic_t* pStop);
    // The window's events: a repaint after exposure, the close of an own window.
    bool HandleEvents();

    Atom m_atomDelete = 0;  // set when the window is the hack's own

private:
    Display* m_pDisplay;
    Window m_window;
    CXftCanvas m_canvas;
    std::unique_ptr<CClockFace> m_pFace;
    CSize m_size;     // the window's, as its last configuration gave it
    CRect m_rcShown;  // where the last frame's glyphs may have left pixels
    bool m_bExposed = true;
    bool m_bReady = false;
    long m_nDelayUs = 50000;
    std::unique_ptr<CFpsOverlay> m_pFps;
};
