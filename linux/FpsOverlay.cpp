#include "linux/FpsOverlay.h"

#include <time.h>

#include <cstdio>
#include <cstring>

namespace {

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

CFpsOverlay::CFpsOverlay(Display* pDisplay, Window window) : m_pDisplay(pDisplay), m_window(window)
{
    XWindowAttributes wa{};
    if (!XGetWindowAttributes(pDisplay, window, &wa))
        return;
    const int screen = XScreenNumberOfScreen(wa.screen);
    m_pVisual = wa.visual;
    m_colormap = wa.colormap ? wa.colormap : DefaultColormap(pDisplay, screen);
    m_black = BlackPixel(pDisplay, screen);
    m_gc = XCreateGC(pDisplay, window, 0, nullptr);
    m_pDraw = XftDrawCreate(pDisplay, window, m_pVisual, m_colormap);
    m_pFont = XftFontOpen(pDisplay, screen, XFT_FAMILY, XftTypeString, "monospace", XFT_PIXEL_SIZE, XftTypeDouble,
                          14.0, XFT_WEIGHT, XftTypeInteger, FC_WEIGHT_BOLD, nullptr);
    XRenderColor yellow{0xFFFF, 0xFFFF, 0, 0xFFFF};
    m_bColour = XftColorAllocValue(pDisplay, m_pVisual, m_colormap, &yellow, &m_colour);
    if (m_pFont)
        m_nHeight = m_pFont->ascent + m_pFont->descent;
}

CFpsOverlay::~CFpsOverlay()
{
    if (m_bColour)
        XftColorFree(m_pDisplay, m_pVisual, m_colormap, &m_colour);
    if (m_pFont)
        XftFontClose(m_pDisplay, m_pFont);
    if (m_pDraw)
        XftDrawDestroy(m_pDraw);
    if (m_gc)
        XFreeGC(m_pDisplay, m_gc);
}

void CFpsOverlay::FrameShown(int cy)
{
    const double now = Now();
    if (m_dStart < 0)
        m_dStart = now;
    ++m_nFrames;
    if (now - m_dStart >= 1.0) {
        std::snprintf(m_text, sizeof m_text, "FPS: %.1f", m_nFrames / (now - m_dStart));
        m_dStart = now;
        m_nFrames = 0;
    }
    if (!m_pDraw || !m_pFont || !m_bColour)
        return;
    const int len = static_cast<int>(std::strlen(m_text));
    XGlyphInfo extents{};
    XftTextExtentsUtf8(m_pDisplay, m_pFont, reinterpret_cast<const FcChar8*>(m_text), len, &extents);
    const int top = cy - m_nHeight - 4;
    XSetForeground(m_pDisplay, m_gc, m_black);
    XFillRectangle(m_pDisplay, m_window, m_gc, 0, top, static_cast<unsigned>(extents.xOff + 12),
                   static_cast<unsigned>(m_nHeight + 4));
    XftDrawStringUtf8(m_pDraw, &m_colour, m_pFont, 6, top + 2 + m_pFont->ascent,
                      reinterpret_cast<const FcChar8*>(m_text), len);
}
