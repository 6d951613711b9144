#pragma once
#include <windows.h>

class CWnd;

// Whether windows above a window hide every pixel of it, from the window
// order: the system does not tell a window when others cover it, nor (under
// Wine) clip its drawing by them. Each look costs calls to the server.
class CCoverWatch {
public:
    explicit CCoverWatch(const CWnd& wnd) : m_wnd(wnd) {}
    CCoverWatch(const CCoverWatch&) = delete;
    CCoverWatch& operator=(const CCoverWatch&) = delete;

    bool IsCovered() const;
    // On a frame at dwNow: while running (bRunning) the last answer stands
    // until a look is due.
    bool IsCoveredOnFrame(DWORD dwNow, bool bRunning);

    static constexpr UINT kLookWhileRunning = 250;  // ms

private:
    const CWnd& m_wnd;
    DWORD m_dwLook = 0;  // tick count of the last look
};
