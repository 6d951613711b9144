#pragma once
#include <windows.h>

class CWnd;

// The pace of a clock window's animation timer: every frame while something
// moves, resting until the next change is due (on the frames' beat), or
// paused while nobody can see the clock. Set on the window's handle itself.
class CFramePacer {
public:
    enum class Pace { Running, Resting, Paused };
    // The timer as last set: the tick count then and its period.
    struct TickTimer {
        Pace pace = Pace::Running;
        DWORD dwSetAt = 0;
        UINT nPeriod = 0;
        unsigned nSets = 0;  // grows with each setting of it
    };

    CFramePacer(const CWnd& wnd, UINT_PTR nTimerId, UINT nFramePeriod, UINT nCoverLookPeriod)
        : m_wnd(wnd), m_nTimerId(nTimerId), m_nFramePeriod(nFramePeriod), m_nCoverLookPeriod(nCoverLookPeriod)
    {
    }
    CFramePacer(const CFramePacer&) = delete;
    CFramePacer& operator=(const CFramePacer&) = delete;

    // The window set the timer to run every frame from dwNow.
    void Started(DWORD dwNow) { m_timer = TickTimer{Pace::Running, dwNow, m_nFramePeriod, m_timer.nSets + 1}; }
    Pace GetPace() const { return m_timer.pace; }
    const TickTimer& GetTimer() const { return m_timer; }

    // Every frame.
    void Run() { Set(Pace::Running, m_nFramePeriod); }
    // Asleep for that many frames.
    void Rest(unsigned nFrames) { Set(Pace::Resting, nFrames * m_nFramePeriod); }
    // A change came while resting: the next frame of the beat whose last
    // step was at dwLastStep.
    void Wake(DWORD dwLastStep);
    // Nobody can see the clock: no timer at all, or with bLook (only others'
    // windows hide it) one that looks now and then, without a step.
    void Pause(bool bLook);
    // Every frame again, set anew.
    void Resume();

private:
    void Set(Pace pace, UINT nPeriod);

    const CWnd& m_wnd;
    const UINT_PTR m_nTimerId;
    const UINT m_nFramePeriod;
    const UINT m_nCoverLookPeriod;
    TickTimer m_timer;
};
