#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/Types.h"
#include "clock/ClockView.h"
#include "settings/ClockSettings.h"
#include "windows/DpiFont.h"

class CClockFace;
class CDC;
class CWnd;

// The full-screen window's clocks kept to their monitors: the primary's area
// for the window's own clock, and (with a clock on every monitor) a clock at
// its monitor's DPI for each other one, matched anew when the displays change.
class CMonitorClocks {
public:
    // Over the owner's client area, with the owner's settings.
    CMonitorClocks(const CWnd& owner, const CClockSettings& settings) : m_owner(owner), m_settings(settings) {}
    CMonitorClocks(const CMonitorClocks&) = delete;
    CMonitorClocks& operator=(const CMonitorClocks&) = delete;

    // Once the window exists: the settings' mode, and the primary's area when it keeps to monitors.
    void Start();
    bool KeepsToMonitors() const { return m_mode != CClockSettings::kOneClockAcrossMonitors; }

    // One clock for each monitor that has none, none for a monitor that is
    // gone: a clock whose monitor is gone goes to a new one, else it goes.
    // The context measures the ring's characters for new fonts; a new clock
    // keeps the frames' beat of the step given. The canvas must hold none of
    // their fonts.
    void Match(const std::function<HDC()>& measuring, DWORD dwLastStep);
    // The virtual screen's corner moved by dx, dy: every clock keeps its place
    // on the screen, the window's own clock is brought onto the primary
    // anew; Match then brings the others onto theirs.
    void FollowDisplayChange(CClockFace& own, int dx, int dy);
    // Gives the clock of a monitor the pointer on it, and sends the others home.
    void FollowPointer(CClockFace& own, CPoint point);
    void SendHome(CClockFace* own);
    // Each clock to a random point of its own monitor.
    void Wander(CClockFace& own);
    // Each clock besides the window's own nudged.
    void Nudge();
    // Each clock drawn only on its own monitor: the others stay black.
    void Draw(CClockFace& own, CDC* pDC, const std::function<void(CClockFace&, CDC*)>& drawFace);
    void Clear() { m_clocks.clear(); }

    size_t Count() const { return m_clocks.size(); }
    // The clock of one monitor besides the primary, and the font it selects.
    CClockView& View(size_t i, HGDIOBJ* phFont);

private:
    struct MonitorClock {
        std::unique_ptr<CClockView> view;  // its area is rcClient
        CDpiFont font;
        CRect rcScreen;  // its monitor
        CRect rcClient;  // the same in client coordinates
        CRect rcInk;     // at a display change: its pixels, moved with the virtual screen
    };

    const CWnd& m_owner;
    const CClockSettings& m_settings;
    CClockSettings::MonitorMode m_mode = CClockSettings::kOneClockAcrossMonitors;
    CRect m_rcPrimary;  // client coordinates
    std::vector<std::unique_ptr<MonitorClock>> m_clocks;
};
