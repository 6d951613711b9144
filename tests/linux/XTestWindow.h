#pragma once
#include <X11/Xlib.h>
#include <string>
#include <vector>

#include "base/PlainTypes.h"

// A mapped window on the test display and what its pixels show.
class CXTestWindow {
public:
    CXTestWindow(int cx, int cy);
    CXTestWindow(const CXTestWindow&) = delete;
    CXTestWindow& operator=(const CXTestWindow&) = delete;
    ~CXTestWindow();

    // Every pixel of the window, row by row, as COLORREF.
    std::vector<COLORREF> Grab() const;

    Display* m_pDisplay;
    Window m_window = 0;
    int m_cx;
    int m_cy;
};

// Pixels of the clock's colours: the channels the colour has are strong,
// the others weak (anti-aliased edges of a pure colour keep its hue).
struct CPixelCount {
    int count = 0;
    double cx = 0;  // their centre
    double cy = 0;
};
CPixelCount CountHue(const std::vector<COLORREF>& pixels, int cx, COLORREF hue);
// Pixels that are not black.
int CountLit(const std::vector<COLORREF>& pixels);
