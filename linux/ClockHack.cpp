#include "linux/ClockHack.h"

#include <time.h>

#include <cerrno>

#include "settings/ClockSettings.h"

CClockHack::CClockHack(Display* pDisplay, Window window, const CClockSettings& settings)
    : m_pDisplay(pDisplay), m_window(window), m_canvas(pDisplay, window)
{
    LOGFONTA lf{};
    if (settings.GetStoredLogFont(&lf) != sizeof lf || !m_canvas.SetFont(lf)) {
        LOGFONTA fallback{};
        fallback.lfHeight = 16;
        m_canvas.SetFont(fallback);
    }
    m_pFace = std::make_unique<CClockFace>(settings);
    XWindowAttributes wa{};
    if (!m_canvas.IsReady() || !XGetWindowAttributes(pDisplay, window, &wa))
        return;
    m_bReady = true;
    m_pFace->SetTarget(CPoint(wa.width / 2, wa.height / 2));
    m_size = CSize(wa.width, wa.height);
    XSelectInput(pDisplay, window, wa.your_event_mask | ExposureMask | StructureNotifyMask);
}

bool CClockHack::HandleEvents()
{
    while (XPending(m_pDisplay)) {
        XEvent event{};
        XNextEvent(m_pDisplay, &event);
        if (event.type == Expose)
            m_bExposed = true;
        else if (event.type == DestroyNotify && event.xdestroywindow.window == m_window)
            return false;
        else if (event.type == ConfigureNotify && event.xconfigure.window == m_window)
            m_size = CSize(event.xconfigure.width, event.xconfigure.height);
        else if (event.type == ClientMessage && m_atomDelete &&
                 static_cast<Atom>(event.xclient.data.l[0]) == m_atomDelete)
            return false;
    }
    return true;
}

bool CClockHack::Frame()
{
    // The size comes with the window's events: no round trip per frame.
    const CSize before = m_canvas.GetSize();
    if (!m_canvas.Resize(m_size.cx, m_size.cy))
        return false;
    const CRect all(0, 0, m_size.cx, m_size.cy);
    if (!(m_canvas.GetSize() == before))
        m_rcShown = all;  // a new canvas: everything is to be drawn

    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int px = 0;
    int py = 0;
    unsigned mask = 0;
    const bool onScreen = XQueryPointer(m_pDisplay, m_window, &root, &child, &rootX, &rootY, &px, &py, &mask);
    const bool inside = onScreen && px >= 0 && py >= 0 && px < all.right && py < all.bottom;
    m_pFace->SetTarget(inside ? CPoint(px, py) : CPoint(all.right / 2, all.bottom / 2));

    m_pFace->Step(&m_canvas);
    CRect now;
    m_pFace->GetInkRect(&now);
    CRect area;
    ::UnionRect(&area, &m_rcShown, &now);
    m_canvas.Begin(area);
    m_pFace->Paint(&m_canvas);
    m_canvas.Present(m_bExposed ? all : area);
    if (m_pFps)
        m_pFps->FrameShown(m_size.cy);
    m_bExposed = false;
    m_rcShown = now;
    XFlush(m_pDisplay);
    return true;
}

void CClockHack::ShowFps(bool bShow)
{
    m_pFps.reset();
    if (bShow && m_bReady)
        m_pFps = std::make_unique<CFpsOverlay>(m_pDisplay, m_window);
}

void CClockHack::Run(const volatile std::sig_atomic_t* pStop)
{
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!*pStop && HandleEvents() && Frame()) {
        next.tv_nsec += (m_nDelayUs % 1000000L) * 1000L;
        next.tv_sec += m_nDelayUs / 1000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        // A signal ends the wait early; the loop then sees the request.
        while (!*pStop && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
}
