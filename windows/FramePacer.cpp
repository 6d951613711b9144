#include "windows/FramePacer.h"

#include <algorithm>

#include "base/Platform.h"
#include "framework/Wnd.h"

void CFramePacer::Set(Pace pace, UINT nPeriod)
{
    // The timer is set anew only when its period changes: a resting clock
    // woken each second by a timer of one second leaves it running.
    const bool bSame = m_timer.pace != Pace::Paused && m_timer.nPeriod == nPeriod;
    m_timer.pace = pace;
    if (bSame)
        return;
    m_timer.nPeriod = nPeriod;
    m_timer.dwSetAt = Platform().GetTickCount();
    ++m_timer.nSets;
    ::SetTimer(m_wnd.m_hWnd, m_nTimerId, nPeriod, nullptr);
}

void CFramePacer::Wake(DWORD dwLastStep)
{
    if (!m_wnd.m_hWnd || m_timer.pace != Pace::Resting)
        return;
    // The next frame of the beat, as if the timer had never rested.
    const DWORD since = Platform().GetTickCount() - dwLastStep;
    const DWORD wait = m_nFramePeriod - since % m_nFramePeriod;
    Set(Pace::Running, std::max<DWORD>(wait, USER_TIMER_MINIMUM));
}

void CFramePacer::Pause(bool bLook)
{
    if (m_timer.pace != Pace::Paused) {
        m_timer.pace = Pace::Paused;
        m_timer.dwSetAt = Platform().GetTickCount();
        m_timer.nPeriod = 0;
        ::KillTimer(m_wnd.m_hWnd, m_nTimerId);
    }
    // Nothing tells a window that it is no longer covered (with composition
    // not even a paint), so while only others' windows hide it the timer
    // looks now and then.
    const UINT nPeriod = bLook ? m_nCoverLookPeriod : 0;
    if (nPeriod == m_timer.nPeriod)
        return;
    m_timer.nPeriod = nPeriod;
    if (bLook)
        ::SetTimer(m_wnd.m_hWnd, m_nTimerId, nPeriod, nullptr);
    else
        ::KillTimer(m_wnd.m_hWnd, m_nTimerId);
}

void CFramePacer::Resume()
{
    m_timer.nPeriod = 0;
    Set(Pace::Running, m_nFramePeriod);
}
