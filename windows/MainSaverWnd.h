#pragma once
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock/ClockFace.h"
#include "framework/Static.h"
#include "framework/Types.h"
#include "notify/MapiNotifier.h"
#include "notify/NotificationItem.h"
#include "notify/NotificationSink.h"
#include "notify/Notifier.h"
#include "windows/DisplayMonitorList.h"
#include "windows/ScreenSaverWnd.h"

// The window of the run-saver mode: one top-most pop-up over every monitor
// with the clock, a start-up grace during which the mouse ends it, idle
// wandering and nudges, an optional mouse time-out and power-off, and the
// mail icon and reminder lines of a notification source.
class CMainSaverWnd : public CScreenSaverWnd, public INotificationSink {
public:
    using NotifierFactory = std::function<std::unique_ptr<CNotifier>(INotificationSink*)>;

    // The factory picks the notification source; the product's choice by default.
    explicit CMainSaverWnd(NotifierFactory factory = nullptr);
    ~CMainSaverWnd() override;

    // Creates the window over the virtual screen; FALSE when that fails.
    virtual BOOL CreateFullScreen();
    // A change of the displays, or of the DPI (which can change the virtual
    // screen's size in pixels), moves the window over the new virtual screen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // INotificationSink
    HWND GetSafeHwnd() const override { return CWnd::GetSafeHwnd(); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) override
    {
        return CScreenSaverWnd::SetTimer(nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override { return CScreenSaverWnd::KillTimer(nIDEvent); }
    void StartMailBlink() override;
    void AddNotification(std::unique_ptr<CNotificationItem> pItem) override;

    // The reminder lines and the calendar text on the primary monitor, then the clock.
    void DrawClock(CDC* pDC) override;

    // The tests' one way in (defined by them): the timers, the icons and
    // the lines this window keeps to itself.
    struct TestAccess;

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

    // The monitors to wander over; a test may supply layouts Wine cannot show.
    virtual std::unique_ptr<CDisplayMonitorList> EnumerateMonitors() const;

private:
    // A random point of a random monitor, kept away from its edges by twice
    // the clock's radius, in client coordinates.
    POINT PickRandomPoint();
    // Powers the computer off when the process may do so.
    void PowerOffComputer();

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
    static constexpr UINT_PTR kTimerIds[] = {kAnimationTimer,  CMapiNotifier::kPollTimer,
                                             kWanderTimer,     kStartTimer,
                                             kMouseTimer,      kBlinkTimer,
                                             kShutdownTimer,   kNudgeTimer,
                                             kNudgeStartTimer, kNudgeStopTimer,
                                             CVisibilityWatch::kSessionLookTimer};
    static_assert([] {
        auto ids = std::to_array(kTimerIds);
        std::ranges::sort(ids);
        return std::ranges::adjacent_find(ids) == ids.end();
    }());
    static constexpr UINT kStartPeriod = 500;
    static constexpr UINT kBlinkPeriod = 1000;
    static constexpr UINT kNudgePeriod = 500;
    static constexpr UINT kNudgePhase = 5000;

    UINT_PTR m_nStartTimer = 0;
    UINT_PTR m_nWanderTimer = 0;
    UINT_PTR m_nMouseTimer = 0;
    UINT_PTR m_nBlinkTimer = 0;
    UINT_PTR m_nShutdownTimer = 0;
    UINT_PTR m_nNudgeTimer = 0;
    UINT_PTR m_nNudgeStartTimer = 0;
    UINT_PTR m_nNudgeStopTimer = 0;
    BOOL m_bMouseCloses = TRUE;  // mouse movement beyond the threshold ends the saver
    CStatic m_wndMailIcon;
    std::string m_strCalendar;  // today's all-day events, from the source
    std::unique_ptr<CNotifier> m_pNotifier;
    std::vector<std::unique_ptr<CNotificationItem>> m_items;  // in arrival order
    std::string m_strLines;                                   // the lines' colours and words at the last look
    HICON m_hMailIconA = nullptr;                             // IDI_MAIL_BLINK_A
    HICON m_hMailIconB = nullptr;                             // IDI_MAIL_BLINK_B
    // The power-off delay in milliseconds (0: none planned), the part of it
    // that has passed, and the tick count when that was last measured.
    int64_t m_nShutdownDue = 0;
    int64_t m_nShutdownElapsed = 0;
    DWORD m_dwShutdownTick = 0;

    // The icon the blink showed last, process-wide; null until the first blink.
    static HICON s_hLastBlinkIcon;

    // Timer periods as SetTimer takes them: in range, never wrapped.
    static UINT ClampPeriod(int64_t ms);

    void StartShutdownTimer();
    void StartMouseTimer();
    void StartWanderTimer();
    void StartNudgeStartTimer();
    void Nudge();
    void BlinkMailIcon();
    void OnShutdownTick();
    // The reminder lines and the calendar text.
    void DrawNotifications(CDC* pDC);
    // An item whose time has come: its line is red.
    static bool IsPast(const CNotificationItem& item, const COleDateTime& now);
    // The colour and words of every line now; a line that changes either is repainted whole.
    std::string CurrentLines() const;
    // The primary monitor's full rectangle in client coordinates.
    CRect PrimaryMonitorClientRect() const;
    // The mail icon's place: the primary monitor's bottom-right corner.
    CRect MailIconRect() const;
    // Covers the new virtual screen, with the clock and the icon where they belong on it.
    void FollowDisplayChange();
    // Brings a clock whose glyphs' pixels (client coordinates; empty when not
    // yet drawn) or target are no longer wholly on a monitor onto the nearest one.
    void KeepClockOnMonitor(CRect ink);

    NotifierFactory m_notifierFactory;

    // With a clock on every monitor, the clock of one monitor besides the
    // primary's (which is the window's own face): made at that monitor's DPI
    // with the settings font at that DPI.
    struct MonitorClock {
        std::unique_ptr<CClockFace> face;
        CFont font;
        CRect rcScreen;  // its monitor
        CRect rcClient;  // the same in client coordinates
        CRect rcInk;     // at a display change: its pixels, moved with the virtual screen
    };
    CClockSettings::MonitorMode m_mode = CClockSettings::kOneClockAcrossMonitors;
    CRect m_rcPrimary;  // client coordinates, while each clock keeps to its monitor
    std::vector<std::unique_ptr<MonitorClock>> m_otherClocks;

    bool KeepsToMonitors() const { return m_mode != CClockSettings::kOneClockAcrossMonitors; }
    // One clock for each monitor that has none, none for a monitor that is
    // gone: a clock whose monitor is gone goes to a new one, else it goes.
    void MatchClocksToMonitors();
    // Gives the clock of a monitor the pointer on it, and sends the others home.
    void FollowPointer(CPoint point);
    void SendClocksHome();
    // Steps the other monitors' clocks and paints what they changed.
    void StepOtherClocks();
    // A random point of the rectangle (client coordinates), kept from its edges by twice the radius.
    static POINT RandomPointIn(const CRect& rc, double dRadius);
    // The face moved with the virtual screen's corner, keeping its place on the screen.
    static void MoveFaceBy(CClockFace& face, int dx, int dy);
    // Brings the clock whose ink (or target) leaves the monitor back inside it.
    static void KeepFaceOn(CClockFace& face, CRect ink, const CRect& monitor);
    static void NudgeFace(CClockFace& face);
};
