#pragma once
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

// The frame rate in the bottom-left corner of a window, as every hack shows
// it with -fps: frames counted over each second, drawn on the window over
// the frame just shown.
class CFpsOverlay {
public:
    CFpsOverlay(Display* pDisplay, Window window);
    CFpsOverlay(const CFpsOverlay&) = delete;
    CFpsOverlay& operator=(const CFpsOverlay&) = delete;
    ~CFpsOverlay();

    // Counts a frame and draws the figure at the bottom of a window cy high.
    void FrameShown(int cy);
    // The last figure drawn ("FPS: 19.9"), for the tests.
    const char* GetText() const { return m_text; }

private:
    Display* m_pDisplay;
    Window m_window;
    XftDraw* m_pDraw = nullptr;
    XftFont* m_pFont = nullptr;
    XftColor m_colour{};
    bool m_bColour = false;
    Visual* m_pVisual = nullptr;
    Colormap m_colormap = 0;
    GC m_gc = nullptr;
    unsigned long m_black = 0;
    int m_nHeight = 0;
    double m_dStart = -1;
    int m_nFrames = 0;
    char m_text[32] = "FPS: ...";
};
