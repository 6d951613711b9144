#include "windows/IdleWander.h"

#include "base/Numeric.h"
#include "base/Platform.h"
#include "framework/Wnd.h"

void CIdleWander::Restart()
{
    m_owner.KillTimer(m_nNudgeStartTimer);
    StartNudgeStartTimer();
    m_owner.KillTimer(m_nWanderTimer);
    StartWanderTimer();
}

// A new resting place every 30 s to 5 min: long enough to read the clock,
// never so long that it stays on one spot of the screen (one more than the
// span so rand()'s top value reaches the bound).
void CIdleWander::StartWanderTimer()
{
    m_nWanderTimer =
        m_owner.SetTimer(m_nWanderId, ClampTimerPeriod(TruncateToInt(RandomSpan(Platform().Rand(), 270001, 30000))));
}

// A spell of small nudges every 1 to 2 min keeps a resting clock alive
// without sending it anywhere.
void CIdleWander::StartNudgeStartTimer()
{
    m_nNudgeStartTimer =
        m_owner.SetTimer(m_nNudgeStartId, ClampTimerPeriod(TruncateToInt(RandomSpan(Platform().Rand(), 60001, 60000))));
}

bool CIdleWander::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nWanderId) {
        m_wander();
    } else if (nIDEvent == m_nNudgeId) {
        m_nudge();
    } else if (nIDEvent == m_nNudgeStartId) {
        m_nNudgeTimer = m_owner.SetTimer(m_nNudgeId, kNudgePeriod);
        m_nNudgeStopTimer = m_owner.SetTimer(m_nNudgeStopId, kNudgePhase);
        m_owner.KillTimer(m_nNudgeStartTimer);
    } else if (nIDEvent == m_nNudgeStopId) {
        m_owner.KillTimer(m_nNudgeTimer);
        StartNudgeStartTimer();
        m_owner.KillTimer(m_nNudgeStopTimer);
    } else {
        return false;
    }
    return true;
}
