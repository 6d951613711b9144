#pragma once
#include <X11/Xlib.h>
#include <string>
#include <vector>

struct CHackPlace;

// The window the clock is drawn in, chosen as every XScreenSaver hack
// chooses it: the id given; a window of its own when asked; with -root the
// virtual root (XSCREENSAVER_WINDOW, else a window marked __SWM_VROOT, else
// the root); else the window XScreenSaver names; else one of its own. An own
// window (and its colormap) is destroyed with the object.
class CHackWindow {
public:
    explicit CHackWindow(Display* pDisplay) : m_pDisplay(pDisplay) {}
    CHackWindow(const CHackWindow&) = delete;
    CHackWindow& operator=(const CHackWindow&) = delete;
    ~CHackWindow();

    // pEnvWindow is XSCREENSAVER_WINDOW's value, or null. False, with the
    // reason, when the window named is none or cannot be read.
    bool Choose(const CHackPlace& place, const char* pEnvWindow, std::string* pError,
                std::vector<std::string>* pWarnings);

    Window Get() const { return m_window; }
    bool IsOwn() const { return m_bOwn; }
    // The virtual root of the default screen: what -root means.
    static Window VirtualRoot(Display* pDisplay, Window envWindow);

private:
    Window CreateOwn(const CHackPlace& place, std::vector<std::string>* pWarnings);

    Display* m_pDisplay;
    Window m_window = 0;
    bool m_bOwn = false;
    Colormap m_colormap = 0;  // the own window's, when it has one
};
