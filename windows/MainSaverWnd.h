#pragma once
#include <windows.h>

#include "base/Types.h"
#include "windows/DpiAtPoint.h"
#include "windows/IdleWander.h"
#include "windows/MonitorClocks.h"
#include "windows/MouseGrace.h"
#include "windows/NotificationOverlay.h"
#include "windows/PowerOff.h"
#include "windows/SaverTimers.h"
#include "windows/ScreenSaverWnd.h"

// The window of the run-saver mode: one top-most pop-up over every monitor
// with the clock, its messages and timers handed to the classes that keep its
// rules: the mouse's grace, the idle wandering, the clocks kept to their
// monitors, the power-off and the overlay of a notification source.
class CMainSaverWnd : public CScreenSaverWnd {
public:
    using NotifierFactory = CNotificationOverlay::NotifierFactory;

    // The factory picks the notification source; the product's choice by default.
    explicit CMainSaverWnd(NotifierFactory factory = nullptr);
    ~CMainSaverWnd() override;

    // Creates the window over the virtual screen; FALSE when that fails.
    virtual BOOL CreateFullScreen();
    // A change of the displays, or of the DPI (which can change the virtual
    // screen's size in pixels), moves the window over the new virtual screen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The reminder lines and the calendar text on the primary monitor, then the clock.
    void DrawClock(CDC* pDC) override;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The mouse ends the saver in the start-up grace and after the mouse
    // time-out; otherwise it steers the clock.
    BOOL MouseMoveCloses() const override { return m_grace.MouseCloses(); }
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // The DPI of the monitor the clock is on (the one under the point).
    UINT GetDpiAt(CPoint ptClient) const override;

    size_t GetOtherViewCount() const override { return m_clocks.Count(); }
    CClockView& GetOtherView(size_t i, HGDIOBJ* phFont) override { return m_clocks.View(i, phFont); }

private:
    // Covers the new virtual screen, with the clock and the icon where they belong on it.
    void FollowDisplayChange();
    // The clocks to their monitors, their fonts made with the canvas holding none.
    void MatchClocksToMonitors();
    void Wander();
    void Nudge();

    NotifierFactory m_notifierFactory;
    CDpiAtPoint m_dpiAt;
    CMouseGrace m_grace{*this, SaverTimers::kStart, SaverTimers::kMouse};
    CIdleWander m_wander{*this,
                         SaverTimers::kWander,
                         SaverTimers::kNudge,
                         SaverTimers::kNudgeStart,
                         SaverTimers::kNudgeStop,
                         [this] { Wander(); },
                         [this] { Nudge(); }};
    CMonitorClocks m_clocks{*this, m_settings};
    CNotificationOverlay m_overlay{*this, SaverTimers::kBlink};
    CPowerOff m_powerOff{*this, SaverTimers::kShutdown};
};
