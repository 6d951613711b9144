#pragma once
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "clock/ClockFace.h"
#include "notify/MapiNotifier.h"
#include "windows/NotificationOverlay.h"
#include "windows/PowerOff.h"
#include "windows/ScreenSaverWnd.h"

// The window of the run-saver mode: one top-most pop-up over every monitor
// with the clock, a start-up grace during which the mouse ends it, idle
// wandering and nudges, an optional mouse time-out and power-off, and the
// overlay of a notification source.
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
    BOOL MouseMoveCloses() const override { return m_bMouseCloses; }
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // The DPI of the monitor the clock is on (the one under the point).
    UINT GetDpiAt(CPoint ptClient) const override;

    size_t GetOtherViewCount() const override;
    CClockView& GetOtherView(size_t i, HGDIOBJ* phFont) override;

private:
    // A random point of a random monitor, kept away from its edges by twice
    // the clock's radius, in client coordinates.
    POINT PickRandomPoint();

    enum : UINT_PTR {
        kWanderTimer = 2,
        kStartTimer = 3,
        kMouseTimer = 4,
        kBlinkTimer = 5,
        kShutdownTimer = 9,
        kNudgeTimer = 10,
        kNudgeStartTimer = 11,
        kNudgeStopTimer = 12,
    };
    // Every timer on this window's handle: the clock's, the window's own and
    // the MAPI poll's (run on it with a procedure of its own) never meet.
    static constexpr UINT_PTR kTimerIds[] = {kAnimationTimer,
                                             CMapiNotifier::kPollTimer,
                                             kWanderTimer,
                                             kStartTimer,
                                             kMouseTimer,
                                             kBlinkTimer,
                                             kShutdownTimer,
                                             kNudgeTimer,
                                             kNudgeStartTimer,
                                             kNudgeStopTimer,
                                             CVisibilityWatch::kSessionLookTimer};
    static_assert([] {
        auto ids = std::to_array(kTimerIds);
        std::ranges::sort(ids);
        return std::ranges::adjacent_find(ids) == ids.end();
    }());
    static constexpr UINT kStartPeriod = 500;
    static constexpr UINT kNudgePeriod = 500;
    static constexpr UINT kNudgePhase = 5000;

    UINT_PTR m_nStartTimer = 0;
    UINT_PTR m_nWanderTimer = 0;
    UINT_PTR m_nMouseTimer = 0;
    UINT_PTR m_nNudgeTimer = 0;
    UINT_PTR m_nNudgeStartTimer = 0;
    UINT_PTR m_nNudgeStopTimer = 0;
    BOOL m_bMouseCloses = TRUE;  // mouse movement beyond the threshold ends the saver
    CNotificationOverlay m_overlay{*this, kBlinkTimer};
    CPowerOff m_powerOff{*this, kShutdownTimer};

    void StartMouseTimer();
    void StartWanderTimer();
    void StartNudgeStartTimer();
    void Nudge();
    // Covers the new virtual screen, with the clock and the icon where they belong on it.
    void FollowDisplayChange();
    // Brings a clock whose glyphs' pixels (client coordinates; empty when not
    // yet drawn) or target are no longer wholly on a monitor onto the nearest one.
    void KeepClockOnMonitor(CRect ink);

    NotifierFactory m_notifierFactory;

    // The DPI last found at a point; none (0) after a change of the displays.
    struct DpiAt {
        CPoint pt;
        UINT nDpi = 0;
    };
    mutable DpiAt m_dpiAt;

    // With a clock on every monitor, the clock of one monitor besides the
    // primary's (which is the window's own face): made at that monitor's DPI
    // with the settings font at that DPI.
    struct MonitorClock {
        std::unique_ptr<CClockView> view;  // its area is rcClient
        CFont font;
        std::unique_ptr<CFontFallback> ringFallback;  // keeps ringFont
        HGDIOBJ ringFont = nullptr;                   // one that holds the ring's characters, where needed
        CRect rcScreen;                               // its monitor
        CRect rcClient;                               // the same in client coordinates
        CRect rcInk;                                  // at a display change: its pixels, moved with the virtual screen
    };
    CClockSettings::MonitorMode m_mode = CClockSettings::kOneClockAcrossMonitors;
    CRect m_rcPrimary;  // client coordinates, while each clock keeps to its monitor
    std::vector<std::unique_ptr<MonitorClock>> m_otherClocks;

    HGDIOBJ FontOf(const MonitorClock& clock) const;
    bool KeepsToMonitors() const { return m_mode != CClockSettings::kOneClockAcrossMonitors; }
    // One clock for each monitor that has none, none for a monitor that is
    // gone: a clock whose monitor is gone goes to a new one, else it goes.
    void MatchClocksToMonitors();
    // Gives the clock of a monitor the pointer on it, and sends the others home.
    void FollowPointer(CPoint point);
    void SendClocksHome();
    // A random point of the rectangle (client coordinates), kept from its edges by twice the radius.
    static POINT RandomPointIn(const CRect& rc, double dRadius);
    // The face moved with the virtual screen's corner, keeping its place on the screen.
    static void MoveFaceBy(CClockFace& face, int dx, int dy);
    // Brings the clock whose ink (or target) leaves the monitor back inside it.
    static void KeepFaceOn(CClockFace& face, CRect ink, const CRect& monitor);
    static void NudgeFace(CClockFace& face);
};
