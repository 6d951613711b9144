#include "framework/WndTimers.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {
// The timers given a procedure, by window and id. (The timer message's lParam
// names the procedure, but not as the pointer given: Wine hands a handle.)
std::set<std::pair<HWND, UINT_PTR>>& ProcTimers()
{
    static std::set<std::pair<HWND, UINT_PTR>> timers;
    return timers;
}
}  // namespace

UINT_PTR CWndTimers::Set(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    if (lpfnTimer)
        ProcTimers().insert({hWnd, nIDEvent});
    else
        ProcTimers().erase({hWnd, nIDEvent});
    return ::SetTimer(hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWndTimers::Kill(HWND hWnd, UINT_PTR nIDEvent)
{
    ProcTimers().erase({hWnd, nIDEvent});
    return ::KillTimer(hWnd, nIDEvent);
}

bool AfxIsProcTimer(HWND hWnd, UINT_PTR nIDEvent) { return ProcTimers().count({hWnd, nIDEvent}) != 0; }

UINT ClampTimerPeriod(int64_t ms)
{
    return static_cast<UINT>(std::clamp<int64_t>(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM));
}
