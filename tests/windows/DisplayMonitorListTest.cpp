#include <gtest/gtest.h>
#include <vector>

#include "framework/Wnd.h"
#include "support/Fakes.h"
#include "windows/DisplayMonitor.h"
#include "windows/DisplayMonitorList.h"

namespace {

CRect MonitorRect(const CDisplayMonitor& monitor)
{
    CRect rc(-1, -1, -1, -1);
    monitor.GetMonitorRect(&rc);
    return rc;
}

CRect ScreenRect() { return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)); }

}  // namespace

// Under Xvfb there is one monitor: the virtual screen, the primary monitor
// and the screen are one rectangle.
TEST(Monitors, SingleMonitorGeometry)
{
    ASSERT_EQ(1, ::GetSystemMetrics(SM_CMONITORS));
    CRect virtualScreen(-1, -1, -1, -1);
    GetVirtualScreenRect(&virtualScreen);
    EXPECT_FALSE(virtualScreen.IsRectEmpty());
    EXPECT_EQ(ScreenRect(), virtualScreen);

    CDisplayMonitor primary;
    ASSERT_NE(nullptr, primary.m_hMonitor);
    EXPECT_EQ(virtualScreen, MonitorRect(primary));

    // The full area, not the work area, and the platform's own answer for the handle.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoA(primary.m_hMonitor, &info));
    EXPECT_EQ(CRect(info.rcMonitor), MonitorRect(primary));
    EXPECT_TRUE(info.dwFlags & MONITORINFOF_PRIMARY);

    CDisplayMonitorList list;
    ASSERT_EQ(1, list.GetCount());
    ASSERT_NE(nullptr, list.m_monitors[0]);
    EXPECT_EQ(primary.m_hMonitor, list.GetMonitor(0).m_hMonitor);
    EXPECT_EQ(virtualScreen, MonitorRect(list.GetMonitor(0)));
}

TEST(Monitors, MonitorOfAWindowIsTheNearest)
{
    CDisplayMonitor primary;
    const char* cls = AfxRegisterWndClass(0);
    CWnd onScreen, farAway;
    ASSERT_TRUE(onScreen.CreateEx(0, cls, "on", WS_POPUP, CRect(10, 10, 110, 110), nullptr, 0));
    ASSERT_TRUE(farAway.CreateEx(0, cls, "off", WS_POPUP, CRect(-30000, 20000, -29900, 20100), nullptr, 0));
    EXPECT_EQ(primary.m_hMonitor, CDisplayMonitor::FromWindow(&onScreen).m_hMonitor);
    EXPECT_EQ(primary.m_hMonitor, CDisplayMonitor::FromWindow(&farAway).m_hMonitor);
    EXPECT_EQ(MonitorRect(primary), MonitorRect(CDisplayMonitor::FromWindow(&farAway)));
    // A null window (or one without a handle) still gives the nearest, here the only, monitor.
    EXPECT_EQ(primary.m_hMonitor, CDisplayMonitor::FromWindow(nullptr).m_hMonitor);
    CWnd noWindow;
    EXPECT_EQ(primary.m_hMonitor, CDisplayMonitor::FromWindow(&noWindow).m_hMonitor);
    onScreen.DestroyWindow();
    farAway.DestroyWindow();
}

TEST(Monitors, WithoutAKnownHandleTheRectangleIsEmpty)
{
    EXPECT_EQ(CRect(0, 0, 0, 0), MonitorRect(CDisplayMonitor(nullptr)));
    // A handle the system does not know: GetMonitorInfo fails.
    EXPECT_EQ(CRect(0, 0, 0, 0), MonitorRect(CDisplayMonitor(reinterpret_cast<HMONITOR>(0x7ff1230))));
    CDisplayMonitor().GetMonitorRect(nullptr);  // no rectangle to fill: nothing happens
    GetVirtualScreenRect(nullptr);
}

namespace {

// An enumeration the test controls, standing in for several monitors, and
// the number of them the system counts.
std::vector<HMONITOR> g_reported;
int g_nCounted = 0;
int g_callbacks = 0;

int FakeCount() { return g_nCounted; }
BOOL FakeEnum(MonitorCallback pfnEach, void* pContext)
{
    for (HMONITOR h : g_reported) {
        ++g_callbacks;
        if (!pfnEach(h, pContext))
            return FALSE;
    }
    return TRUE;
}

HMONITOR Fake(int n) { return FakeMonitors::Fake(n); }

// The system reports these monitors and counts that many.
class FakeMonitorList : public testing::Test {
protected:
    void SetUp() override
    {
        Platform().MonitorCount = &FakeCount;
        Platform().EnumMonitors = &FakeEnum;
    }
    void Report(std::vector<HMONITOR> monitors, int nCounted)
    {
        g_reported = std::move(monitors);
        g_nCounted = nCounted;
        g_callbacks = 0;
    }
    ScopedPlatform m_platform;
};

}  // namespace

TEST_F(FakeMonitorList, ListKeepsTheOrderOfTheEnumeration)
{
    Report({Fake(3), Fake(1), Fake(2)}, 3);
    CDisplayMonitorList list;
    ASSERT_EQ(3, list.GetCount());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, list.m_monitors[i]);
        EXPECT_EQ(g_reported[i], list.GetMonitor(i).m_hMonitor);
    }
    EXPECT_EQ(3, g_callbacks);
}

// Fewer reported than counted: the rest of the slots stay null and give
// monitors without a handle and with an empty rectangle.
TEST_F(FakeMonitorList, UnfilledSlotsGiveHandlelessMonitors)
{
    Report({Fake(1)}, 3);
    CDisplayMonitorList list;
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(Fake(1), list.GetMonitor(0).m_hMonitor);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(nullptr, list.m_monitors[i]);
        EXPECT_EQ(nullptr, list.GetMonitor(i).m_hMonitor);
        EXPECT_EQ(CRect(0, 0, 0, 0), MonitorRect(list.GetMonitor(i)));
    }
    Report({}, 2);
    CDisplayMonitorList none;
    EXPECT_EQ(2, none.GetCount());
    EXPECT_EQ(nullptr, none.GetMonitor(0).m_hMonitor);
}

// More reported than counted: the extra monitors are dropped and the
// enumeration stops, so nothing is written past the counted slots.
TEST_F(FakeMonitorList, ExtraMonitorsAreDropped)
{
    Report({Fake(1), Fake(2), Fake(3), Fake(4)}, 2);
    CDisplayMonitorList list;
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(Fake(1), list.GetMonitor(0).m_hMonitor);
    EXPECT_EQ(Fake(2), list.GetMonitor(1).m_hMonitor);
    EXPECT_EQ(3, g_callbacks);  // the third was refused, the fourth never offered

    for (int counted : {0, -5}) {
        Report({Fake(1), Fake(2)}, counted);
        CDisplayMonitorList empty;
        EXPECT_EQ(0, empty.GetCount()) << counted;
        EXPECT_EQ(0, g_callbacks) << counted;
    }
}

// An index outside the list (the count read again after a monitor was
// removed, or -1 from an empty list) gives a handle-less monitor.
TEST_F(FakeMonitorList, IndexOutsideTheListGivesNoMonitor)
{
    Report({Fake(1), Fake(2)}, 2);
    CDisplayMonitorList list;
    for (int index : {-1, 2, 3, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(nullptr, list.GetMonitor(index).m_hMonitor) << index;
        EXPECT_EQ(CRect(0, 0, 0, 0), MonitorRect(list.GetMonitor(index))) << index;
    }
    Report({}, 0);
    CDisplayMonitorList empty;
    EXPECT_EQ(nullptr, empty.GetMonitor(-1).m_hMonitor);
    EXPECT_EQ(nullptr, empty.GetMonitor(0).m_hMonitor);
}
