// A display change under the running full-screen window, on the one real
// monitor: the window is first left over a wider virtual screen, as after a
// monitor to the left of the primary went away, then told of the change.
#include <gtest/gtest.h>

#include "support/ClockAccess.h"
#include "windows/SaverFixture.h"

namespace {

constexpr int kGone = 200;  // the width of the monitor that went

RECT PrimaryMonitor()
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    return mi.rcMonitor;
}

RECT ScreenRect(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

}  // namespace

TEST_F(SaverTest, DisplayChangeBringsTheWindowTheClockAndTheIconOntoWhatRemains)
{
    auto w = CreateSaver([](INotificationSink* sink) { return std::make_unique<FakeNotifier>(sink, false, nullptr); });
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    RECT mon = PrimaryMonitor();
    int inset = static_cast<int>(2 * ClockWndAccess::Face(*w)->GetRadius());
    ASSERT_GT(inset, 0);

    struct Case {
        const char* what;
        POINT screen;    // where the clock is going, in screen coordinates
        POINT expected;  // where it goes after the change
    } cases[] = {
        // Still on the primary: it keeps its place on the screen, though its
        // client coordinates change with the window's corner.
        {"on the primary", {300, 200}, {300, 200}},
        // On the monitor that went: onto the nearest point of the primary,
        // kept from its edges.
        {"on the gone monitor", {-150, 250}, {mon.left + inset, 250}},
        {"below the primary", {500, mon.bottom + 40}, {500, mon.bottom - inset}},
    };
    for (const Case& c : cases) {
        ::SetWindowPos(w->m_hWnd, HWND_TOPMOST, mon.left - kGone, mon.top, mon.right - mon.left + kGone,
                       mon.bottom - mon.top, SWP_NOACTIVATE);
        // The icon where the window's old layout put it.
        w->MailIcon().MoveWindow(CRect(0, 0, 32, 32));
        POINT target = w->Client(c.screen.x, c.screen.y);
        ClockWndAccess::Face(*w)->SetTarget(target);

        // Looked at at once: a pointer move that the new place may bring comes later.
        w->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(mon.right - mon.left, mon.bottom - mon.top));
        RECT rc = ScreenRect(w->m_hWnd);
        EXPECT_TRUE(::EqualRect(&rc, &mon))
            << c.what << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        POINT expected = w->Client(c.expected.x, c.expected.y);
        EXPECT_EQ(expected.x, w->Target().x) << c.what;
        EXPECT_EQ(expected.y, w->Target().y) << c.what;
        RECT icon = ScreenRect(w->MailIcon().m_hWnd);
        RECT corner{mon.right - 32, mon.bottom - 32, mon.right, mon.bottom};
        EXPECT_TRUE(::EqualRect(&icon, &corner)) << c.what << ": the icon at " << icon.left << "," << icon.top;
    }
}
