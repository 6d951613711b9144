#pragma once
#include <windows.h>

class CWnd;

// When the mouse ends the saver, on the owner's timers: in the first half
// second, and again once the mouse time-out has passed since the grace or
// the last move; in between it steers the clock.
class CMouseGrace {
public:
    CMouseGrace(CWnd& owner, UINT_PTR nStartTimer, UINT_PTR nMouseTimer)
        : m_owner(owner), m_nStartId(nStartTimer), m_nMouseId(nMouseTimer)
    {
    }
    CMouseGrace(const CMouseGrace&) = delete;
    CMouseGrace& operator=(const CMouseGrace&) = delete;

    // Once the window exists: the grace starts; with bTimeOut the mouse ends
    // the saver again that many minutes after it.
    void Start(bool bTimeOut, int nMinutes);
    // The mouse moved while steering: the time-out starts over.
    void Restart();
    // The owner's timer message: true when the id is one of these timers.
    bool OnTimer(UINT_PTR nIDEvent);
    bool MouseCloses() const { return m_bMouseCloses; }

    static constexpr UINT kStartPeriod = 500;

private:
    void StartMouseTimer();

    CWnd& m_owner;
    const UINT_PTR m_nStartId, m_nMouseId;
    bool m_bTimeOut = false;
    int m_nMinutes = 0;
    UINT_PTR m_nStartTimer = 0;
    UINT_PTR m_nMouseTimer = 0;
    bool m_bMouseCloses = true;  // mouse movement beyond the threshold ends the saver
};
