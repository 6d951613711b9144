#include "linux/ClockHack.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

#include "settings/ClockSettings.h"

namespace {

DWORD NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// While resting the pointer is looked at this often, so the clock still
// follows it at once (within a quarter of a second).
constexpr DWORD kPointerLook = 250;

}  // namespace

CClockHack::CClockHack(Display* pDisplay, Window window, const CClockSettings& settings)
    : m_pDisplay(pDisplay), m_window(window), m_canvas(pDisplay, window)
{
    LOGFONTA lf{};
    if (settings.GetStoredLogFont(&lf) != sizeof lf || !m_canvas.SetFont(lf)) {
        LOGFONTA fallback{};
        fallback.lfHeight = 16;
        m_canvas.SetFont(fallback);
    }
    m_pView = std::make_unique<CClockView>(settings, 96, NowMs());
    XWindowAttributes wa{};
    if (!m_canvas.IsReady() || !XGetWindowAttributes(pDisplay, window, &wa))
        return;
    m_bReady = true;
    m_pView->Face().SetTarget(CPoint(wa.width / 2, wa.height / 2));
    m_size = CSize(wa.width, wa.height);
    XSelectInput(pDisplay, window, wa.your_event_mask | ExposureMask | StructureNotifyMask);
}

bool CClockHack::HandleEvents()
{
    // XPending does not wait, so an idle queue costs the frame nothing. After several resizes the
    // last one counts.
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

bool CClockHack::FollowPointer()
{
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int px = 0;
    int py = 0;
    unsigned mask = 0;
    const bool onScreen = XQueryPointer(m_pDisplay, m_window, &root, &child, &rootX, &rootY, &px, &py, &mask);
    const bool inside = onScreen && px >= 0 && py >= 0 && px < m_size.cx && py < m_size.cy;
    const CPoint target = inside ? CPoint(px, py) : CPoint(m_size.cx / 2, m_size.cy / 2);
    CClockFace& face = m_pView->Face();
    if (face.GetTarget() == target)
        return false;
    face.SetTarget(target);
    return true;
}

bool CClockHack::Frame(DWORD dwNow)
{
    // The size comes with the window's events: no round trip per frame.
    const CSize before = m_canvas.GetSize();
    if (!m_canvas.Resize(m_size.cx, m_size.cy))
        return false;
    const CRect all(0, 0, m_size.cx, m_size.cy);
    CDamage damage;
    if (!(m_canvas.GetSize() == before) || m_bExposed)
        damage.Add(all);  // a new canvas, or the window's pixels lost
    m_bExposed = false;

    FollowPointer();
    m_pView->Frame(&m_canvas, dwNow, all, &damage);
    for (size_t i = 0; i < damage.GetCount(); ++i) {
        m_canvas.Begin(damage[i]);
        m_pView->Paint(&m_canvas);
        m_canvas.Present(damage[i]);
    }
    if (m_pFps)
        m_pFps->FrameShown(m_size.cy);
    // Rests keep to the frames' own beat: not with another delay, nor while
    // the frame rate is shown.
    const bool bBeat = m_nDelayUs == static_cast<long>(CClockView::kFramePeriod) * 1000 && !m_pFps;
    m_nRestFrames = bBeat ? m_pView->FramesToNextChange() : 1;
    if (m_nRestFrames > 1)
        m_pView->Rest();
    if (!damage.IsEmpty() || m_pFps)
        XFlush(m_pDisplay);
    return true;
}

DWORD CClockHack::NextFrameIn() const
{
    if (m_nRestFrames > 1)
        return m_nRestFrames * CClockView::kFramePeriod;
    return static_cast<DWORD>(std::max(m_nDelayUs / 1000, 1L));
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
    auto advance = [&next](DWORD ms) {
        next.tv_sec += ms / 1000;
        next.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
    };
    while (!*pStop && HandleEvents() && Frame(NowMs())) {
        // On the frames' beat; while resting, the pointer is looked at now
        // and then, and a move ends the rest on the next frame of the beat.
        DWORD left = NextFrameIn();
        while (!*pStop) {
            const DWORD slice = left > kPointerLook ? kPointerLook - kPointerLook % CClockView::kFramePeriod : left;
            advance(slice);
            left -= slice;
            // A signal ends the wait early; the loop then sees the request.
            while (!*pStop && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
            }
            if (!HandleEvents())
                return;
            if (left == 0 || m_bExposed || FollowPointer())
                break;
        }
    }
}
