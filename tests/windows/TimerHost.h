#pragma once
#include <windows.h>

#include <ostream>
#include <vector>

#include "framework/Wnd.h"

// One SetTimer or KillTimer call of the window.
struct TimerCall {
    bool set;
    UINT_PTR id;
    UINT period;  // 0 for KillTimer
    bool operator==(const TimerCall& o) const { return set == o.set && id == o.id && period == o.period; }
};
inline TimerCall Set(UINT_PTR id, UINT period) { return {true, id, period}; }
inline TimerCall Kill(UINT_PTR id) { return {false, id, 0}; }
inline void PrintTo(const TimerCall& c, std::ostream* os)
{
    *os << (c.set ? "Set(" : "Kill(") << c.id;
    if (c.set)
        *os << ", " << c.period;
    *os << ")";
}

// A plain hidden pop-up over the primary monitor that records its timer
// calls: the owner a part of the full-screen window runs on in its own tests.
class TimerHost : public CWnd {
public:
    TimerHost()
    {
        CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                 ::GetSystemMetrics(SM_CYSCREEN)), nullptr, 0);
    }
    ~TimerHost() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) override
    {
        m_calls.push_back(::Set(nIDEvent, nElapse));
        return CWnd::SetTimer(nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override
    {
        m_calls.push_back(::Kill(nIDEvent));
        return CWnd::KillTimer(nIDEvent);
    }
    // The calls since the last look.
    std::vector<TimerCall> TakeCalls()
    {
        std::vector<TimerCall> calls;
        calls.swap(m_calls);
        return calls;
    }

    std::vector<TimerCall> m_calls;
};
