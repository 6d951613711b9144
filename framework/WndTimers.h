#pragma once
#include <windows.h>

#include <cstdint>

// A window's timers as the framework sets them: it remembers which were given
// a procedure, the only timer messages the loop lets call one.
class CWndTimers {
public:
    static UINT_PTR Set(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    static BOOL Kill(HWND hWnd, UINT_PTR nIDEvent);
};

// The window's timer of that id was given a procedure by CWndTimers::Set
// (CWnd::SetTimer): the only timer messages the loop lets call one.
bool AfxIsProcTimer(HWND hWnd, UINT_PTR nIDEvent);
// A period in milliseconds as SetTimer takes it: in range, never wrapped.
UINT ClampTimerPeriod(int64_t ms);
