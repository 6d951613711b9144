#include "windows/MouseGrace.h"

#include <cstdint>

#include "framework/Wnd.h"

namespace {
constexpr int64_t kMinute = 60000;
}  // namespace

void CMouseGrace::Start(bool bTimeOut, int nMinutes)
{
    m_bTimeOut = bTimeOut;
    m_nMinutes = nMinutes;
    m_nStartTimer = m_owner.SetTimer(m_nStartId, kStartPeriod);
}

void CMouseGrace::Restart()
{
    if (m_bTimeOut) {
        m_owner.KillTimer(m_nMouseTimer);
        StartMouseTimer();
    }
}

void CMouseGrace::StartMouseTimer()
{
    m_nMouseTimer = m_owner.SetTimer(m_nMouseId, ClampTimerPeriod(static_cast<int64_t>(m_nMinutes) * kMinute));
}

bool CMouseGrace::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nStartId) {
        m_bMouseCloses = false;
        if (m_bTimeOut)
            StartMouseTimer();
        m_owner.KillTimer(m_nStartTimer);
    } else if (nIDEvent == m_nMouseId) {
        m_bMouseCloses = true;
        m_owner.KillTimer(m_nMouseTimer);
    } else {
        return false;
    }
    return true;
}
