#include "XTestWindow.h"

#include <X11/Xutil.h>
#include <cstdlib>
#include <stdexcept>

namespace {
// One connection for the whole test program: Xft and Xrender keep state per
// connection that a closed one can leave behind for the next.
Display* TestDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}
}  // namespace

CXTestWindow::CXTestWindow(int cx, int cy) : m_pDisplay(TestDisplay()), m_cx(cx), m_cy(cy)
{
    if (!m_pDisplay)
        throw std::runtime_error("no X display (DISPLAY unset?)");
    const int screen = DefaultScreen(m_pDisplay);
    m_window = XCreateSimpleWindow(m_pDisplay, RootWindow(m_pDisplay, screen), 0, 0, static_cast<unsigned>(cx),
                                   static_cast<unsigned>(cy), 0, WhitePixel(m_pDisplay, screen),
                                   WhitePixel(m_pDisplay, screen));
    XSelectInput(m_pDisplay, m_window, ExposureMask);
    XMapRaised(m_pDisplay, m_window);
    XEvent event{};
    XWindowEvent(m_pDisplay, m_window, ExposureMask, &event);
}

CXTestWindow::~CXTestWindow()
{
    XDestroyWindow(m_pDisplay, m_window);
    XSync(m_pDisplay, False);
}

std::vector<COLORREF> CXTestWindow::Grab() const
{
    std::vector<COLORREF> pixels;
    XImage* image = XGetImage(m_pDisplay, m_window, 0, 0, static_cast<unsigned>(m_cx), static_cast<unsigned>(m_cy),
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(m_cx) * m_cy);
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    return pixels;
}

CPixelCount CountHue(const std::vector<COLORREF>& pixels, int cx, COLORREF hue)
{
    CPixelCount n;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const BYTE c[3] = {GetRValue(pixels[i]), GetGValue(pixels[i]), GetBValue(pixels[i])};
        const BYTE h[3] = {GetRValue(hue), GetGValue(hue), GetBValue(hue)};
        bool match = true;
        for (int k = 0; k < 3; ++k)
            match = match && (h[k] ? c[k] >= 96 : c[k] < 48);
        if (!match)
            continue;
        ++n.count;
        n.cx += static_cast<double>(i % static_cast<size_t>(cx));
        n.cy += static_cast<double>(i / static_cast<size_t>(cx));
    }
    if (n.count) {
        n.cx /= n.count;
        n.cy /= n.count;
    }
    return n;
}

int CountLit(const std::vector<COLORREF>& pixels)
{
    int n = 0;
    for (COLORREF p : pixels)
        n += p != 0;
    return n;
}
