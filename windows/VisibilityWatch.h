#pragma once
#include <windows.h>

#include "framework/ScopedHandle.h"

// Whether anyone can see a window's drawing as far as the system tells: the
// displays' power state and the session's lock and console connection. The
// notifications are asked for when the system has them (looked up at run
// time: the oldest supported Windows lacks some) and given back at the end.
// Any program may send a session notice, so one only makes the watch ask
// the system for the session's state, and ask again while it is hidden.
class CVisibilityWatch {
public:
    CVisibilityWatch() = default;
    CVisibilityWatch(const CVisibilityWatch&) = delete;
    CVisibilityWatch& operator=(const CVisibilityWatch&) = delete;
    ~CVisibilityWatch() { Stop(); }

    // Asks for the notifications to reach the window; quietly none where
    // the system has no such service.
    void Start(HWND hWnd);
    // Gives them back; due before the window is destroyed.
    void Stop();

    // Takes the system's notice of a display or session change; true when
    // the message was one (whether or not the state changed).
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Some display is on and the session is the console's, unlocked.
    bool CanBeSeen() const { return m_bDisplayOn && m_bSessionShown; }

    // Messages and values of the notifications (the platform's).
    static constexpr UINT kSessionChange = 0x02B1;         // WM_WTSSESSION_CHANGE
    static constexpr WPARAM kPowerSettingChange = 0x8013;  // PBT_POWERSETTINGCHANGE
    static const GUID kConsoleDisplayState;                // 0 off, 1 on, 2 dimmed
    static const GUID kMonitorPowerOn;                     // 0 off, 1 on
    // The window's timer that asks again while the session is hidden.
    static constexpr UINT_PTR kSessionLookTimer = 13;
    static constexpr UINT kSessionLookPeriod = 2000;  // ms

private:
    void Register(const GUID& setting, int nSlot);
    // The session's state from the system, and the timer that asks again.
    void AskSession();

    HWND m_hWnd = nullptr;
    void* m_hPower[2] = {nullptr, nullptr};
    CLibraryHandle m_wts;
    bool m_bSessionRegistered = false;
    bool m_bDisplayOn = true;
    bool m_bSessionShown = true;
    bool m_bLooking = false;  // kSessionLookTimer runs
};
