#pragma once
#include <windows.h>

#include <cstdint>

class CWnd;

// The power-off after some hours without use: a deadline kept on the tick
// count and run in stretches on a timer of the owner's window, then the
// shutdown privilege enabled in the process token and the computer powered
// off through the platform seam.
class CPowerOff {
public:
    CPowerOff(CWnd& owner, UINT_PTR nTimerId) : m_owner(owner), m_nTimerId(nTimerId) {}
    CPowerOff(const CPowerOff&) = delete;
    CPowerOff& operator=(const CPowerOff&) = delete;

    // Plans the power-off that many hours from now, replacing any planned;
    // fewer than one hour plans none.
    void Start(int nHours);
    // The owner's timer message of this id: the next stretch, or the power-off.
    void OnTimer();

private:
    // Powers the computer off when the process may do so.
    static void PowerOffComputer();
    void Stop();

    CWnd& m_owner;
    const UINT_PTR m_nTimerId;
    UINT_PTR m_nTimer = 0;
    // The delay in milliseconds, the part of it that has passed, and the
    // tick count when that was last measured.
    int64_t m_nDue = 0;
    int64_t m_nElapsed = 0;
    DWORD m_dwTick = 0;
};
