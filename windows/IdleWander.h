#pragma once
#include <windows.h>

#include <functional>
#include <utility>

class CWnd;

// The clock's idle wandering while the mouse is still, on the owner's timers.
// A new resting place every 30 s to 5 min, and every 1 to 2 min a 5 s spell
// of nudges twice a second; what a wander or a nudge moves is the owner's.
class CIdleWander {
public:
    CIdleWander(CWnd& owner, UINT_PTR nWanderTimer, UINT_PTR nNudgeTimer, UINT_PTR nNudgeStartTimer,
                UINT_PTR nNudgeStopTimer, std::function<void()> wander, std::function<void()> nudge)
        : m_owner(owner),
          m_nWanderId(nWanderTimer),
          m_nNudgeId(nNudgeTimer),
          m_nNudgeStartId(nNudgeStartTimer),
          m_nNudgeStopId(nNudgeStopTimer),
          m_wander(std::move(wander)),
          m_nudge(std::move(nudge))
    {
    }
    CIdleWander(const CIdleWander&) = delete;
    CIdleWander& operator=(const CIdleWander&) = delete;

    // The mouse moved: both waits start over.
    void Restart();
    // The owner's timer message: true when the id is one of these timers.
    bool OnTimer(UINT_PTR nIDEvent);

    static constexpr UINT kNudgePeriod = 500;
    static constexpr UINT kNudgePhase = 5000;

private:
    void StartWanderTimer();
    void StartNudgeStartTimer();

    CWnd& m_owner;
    const UINT_PTR m_nWanderId, m_nNudgeId, m_nNudgeStartId, m_nNudgeStopId;
    std::function<void()> m_wander, m_nudge;
    UINT_PTR m_nWanderTimer = 0;
    UINT_PTR m_nNudgeTimer = 0;
    UINT_PTR m_nNudgeStartTimer = 0;
    UINT_PTR m_nNudgeStopTimer = 0;
};
